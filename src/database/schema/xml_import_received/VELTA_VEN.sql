-- The received-document tab tells a register row that came from the MultiCTe
-- integration by the CT-e's key.

--@version 1
CREATE INDEX IF NOT EXISTS VELTA_VEN.IX_ITEM_MULTICTE_CHAVE ON VELTA_VEN.ITEM_MULTICTE (CTE_CHAVE_ACESSO);
