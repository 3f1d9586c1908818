-- Payment receipts of the payables demo (78_payables): "&Recibo" shown on
-- the payable-title list in layout B, and the two demo suppliers with the
-- address and tax id the receipts print. Select the settled titles 7804
-- and 7805 (Ctrl+click) and press "&Recibo": one receipt per supplier.
-- Keys from 58000.

UPDATE VELTA.CONFIG_VELTA SET RECIBO_TITULO_PAGAR = 1, IMPRIME_RECIBO_PAGAR = 'LAYOUT_B';
UPDATE VELTA_MAT.FORNECEDOR SET TIPO_PESSOA = 'J', CGC = '12345678000195', ENDERECO = 'Rua das Indústrias', NUMERO = '410', CIDADE = 'Caxias do Sul', UF = 'RS', FONE = '(54) 3222-1100' WHERE CODIGO_FORNECEDOR = 7801;
UPDATE VELTA_MAT.FORNECEDOR SET TIPO_PESSOA = 'J', CGC = '98765432000198', ENDERECO = 'Av. dos Transportadores', NUMERO = '77', CIDADE = 'Porto Alegre', UF = 'RS', FONE = '(51) 3030-4040' WHERE CODIGO_FORNECEDOR = 7802;
INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, CANCELAMENTO, TIPO, PAGAR) VALUES (58001, 'Pagamento bancário', 0, 'B', 1);
