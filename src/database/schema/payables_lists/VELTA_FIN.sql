-- What the payable-title list reads for every row it shows.

--@version 1
-- The list's "RETORNO" column asks, per open title, whether an electronic
-- payment item still waits for its return: without this index each row
-- scanned every item of every payment file.
CREATE INDEX IF NOT EXISTS VELTA_FIN.IX_ITEM_PAGAMENTO_ELETRONICO_TIT
    ON VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);
