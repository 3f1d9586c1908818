-- The carrier of CNPJ 44.555.666/0001-81, whose certificate signs the CT-e of
-- the demo's loads, is the supplier Transportes Serra Azul (34001,
-- 34_carta_frete.sql; an inbound import finds the issuer of a CT-e by that
-- CNPJ). Its carrier row carries its freight rule, so that its CT-e imported
-- as inbound invoices of the CT-e freight category (11004) give payable
-- titles: two instalments, half at 15 and half at 30 days, once the freight
-- closing is in use (it is, 87_inbound_financial.sql). Keys of this script
-- start at 7961.
INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, CGC, ID_ENTIDADE, UF,
  ID_TRANSP_PARAMETROS_REGRAS)
VALUES (7961, 'Transportes Serra Azul Ltda', '44555666000181', '44.555.666/0001-81', 34001, 'SP', 7961);
INSERT INTO VELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, ID_TRANSP_PARAMETROS_REGRAS, NUMERO,
  PERCENTUAL, DIAS_VENCIMENTO)
VALUES (7961, 7961, 1, 50, 15), (7962, 7961, 2, 50, 30);
UPDATE VELTA_MAT.FORNECEDOR SET CGC = NVL(CGC, '44555666000181'), TIPO_PESSOA = NVL(TIPO_PESSOA, 'J'), UF = NVL(UF, 'SP')
 WHERE CODIGO_FORNECEDOR = 34001;
-- The newest import form books a CT-e as one line "FRETE" of the service's
-- total: the CT-e freight category maps it to the freight material, as it
-- maps the previous-version form's "FRETE PESO" (88_inbound_xml_previous.sql).
INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,
  MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,
  CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)
VALUES (7961, 11004, 'FRETE', 32001, 'UN', '090', 0, '049', 0, '70', 0, 0);
