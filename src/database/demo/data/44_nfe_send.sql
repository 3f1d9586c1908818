-- Sending NF-e from the kit console: the Distribuidora's invoice 12002 was
-- sent and left in processing with its batch receipt (the console was closed
-- before SEFAZ answered); "Resolve" settles it. The Churrascaria's invoices
-- come back denied (the demo's SEFAZ denies its inactive registration).
UPDATE VELTA_NFE.NOTA_FISCAL
   SET NUMERO_RECIBO = '351000000004401', USUARIO_TRANSMISSAO = 'FATURISTA'
 WHERE ID_NOTA_FISCAL = 2002 AND SITUACAO = 'P';
