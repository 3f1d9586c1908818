-- Goods returns paid back by a payable title: the client of the demo returns,
-- Supermercado Bom Preço (client 1001), is registered as a supplier under the
-- same code, so that invoice 7504 returned with "Devolução com Título a
-- Pagar" (velta-host --form TF_DevolucaoMercadoria) launches its payable
-- title to the client and links it to the return.

INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO, CGC, TIPO_PESSOA)
SELECT 1001, C.RAZAO_SOCIAL, 'Bom Preço', 'A', E.CPF_CNPJ, 'J'
  FROM VELTA_FIN.CLIENTE C LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE C.CODIGO_CLIENTE = 1001
   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = 1001);
