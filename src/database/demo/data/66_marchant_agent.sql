-- The marchant of company 28's load 2820 (28_slips_load.sql): the client
-- 1001 acts as an agent paid by pass-through ("Repasse") who buys the load in
-- its own name and distributes it among the agent's clients 1001 to 1004.
-- That makes 2820 a marchant load, distributed while it waits for its seal
-- (a pending load): the console shows "Dis&tribuir" on it; the seal typed in
-- its detail ("F&echamento") then makes it ready to bill. Keys of this
-- script start at 2830 (the agent's code, 6830, follows the orders' agent 6001).
INSERT INTO VELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2830, 'Repasse', 'R');
INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE, NOME, FANTASIA, ID_ENTIDADE,
    TIPO_AGENTE, PERCENTUAL_COMISSAO, ID_TIPO_COMISSAO)
SELECT 2830, 6830, C.RAZAO_SOCIAL, 'Bom Preço Marchante', C.ID_ENTIDADE, 'R', 0, 2830
  FROM VELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = 1001;
INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)
SELECT CODIGO_CLIENTE, 6830 FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (1001, 1002, 1003, 1004);
UPDATE VELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 1001, CODIGO_REPRESENTANTE = 6830, SEQUENCIAL_REPRESENTANTE = 2830
 WHERE SEQUENCIAL_PEDIDO = 2820;
UPDATE VELTA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 2820;
