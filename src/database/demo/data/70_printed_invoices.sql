-- Printed-invoice mode: the demo's third company, the Ponta Porã branch,
-- prints its invoices on pre-printed forms (no NF-e). Its export category
-- prints on the stored layout "NOTA FISCAL EXPORTACAO" (amounts, the total
-- in Spanish and English words, VAT at 5 and 10 %, carrier, driver, export
-- order and the shipment footer). Load 36100 carries three typing invoices:
-- 501 to Asunción by truck in dollars on 30/60 days with an advance, 502 to
-- Montevideo by ship in a container, 503 in guaraníes paid in cash. In
-- velta-host (--company 3) "eDoc" on load 36100 shows "Imprime", "Integral"
-- and "Formulário". Keys of this script start at 36100.

INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CGC, RAMO_ATIVIDADE, CODIGO_PAIS,
  CIDADE, UF, ENDERECO, NUMERO)
VALUES (3, 'Frigorífico Demonstração Filial Ponta Porã', 'FRIGODEMO PONTA PORÃ', '11.222.333/0003-43',
  '11.222.333/0003-43', 'FRIG', 1058, 'PONTA PORA', 'MS', 'Rodovia BR-463', 'km 4');
INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (3, 0);
-- Its account at the demo's document server (velta-host writes the address).
INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_GRUPO, EDOC_USUARIO, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA)
VALUES (3, 'DEMO', 'velta', '|', 'Falha de comunicação com a SEFAZ');

-- The form's layout and the category that prints on it.
INSERT INTO VELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)
VALUES (36100, 'NOTA FISCAL EXPORTACAO', '{"dataPipeline":"RBpp_ItemNota","format":"velta-report","name":"NOTA FISCAL EXPORTACAO","version":1,"bands":[
 {"height":120.0,"kind":"title","name":"Cabecalho","elements":[
  {"caption":"FRIGODEMO PONTA PORÃ - NOTA FISCAL / FACTURA / INVOICE","kind":"label","left":0.0,"name":"lblEmpresa","top":0.0,"width":120.0},
  {"caption":"Nº","kind":"label","left":125.0,"name":"lblNumero","top":0.0,"width":8.0},
  {"dataField":"NUMERO_DOCUMENTO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":133.0,"name":"dbNUMERO_DOCUMENTO","top":0.0,"width":30.0},
  {"caption":"Saída","kind":"label","left":125.0,"name":"lblSaida","top":6.0,"width":15.0},
  {"dataField":"MARCA_SAIDA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":141.0,"name":"dbMARCA_SAIDA","top":6.0,"width":5.0},
  {"caption":"Entrada","kind":"label","left":150.0,"name":"lblEntrada","top":6.0,"width":15.0},
  {"dataField":"MARCA_ENTRADA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":166.0,"name":"dbMARCA_ENTRADA","top":6.0,"width":5.0},
  {"dataField":"CODIGO_NATUREZA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":0.0,"name":"dbCODIGO_NATUREZA","top":6.0,"width":15.0},
  {"dataField":"DESC_NATUREZA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":16.0,"name":"dbDESC_NATUREZA","top":6.0,"width":100.0},
  {"caption":"Cliente:","kind":"label","left":0.0,"name":"lblDest","top":14.0,"width":20.0},
  {"dataField":"NOME_DEST","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbNOME_DEST","top":14.0,"width":100.0},
  {"dataField":"DOCUMENTO_DEST","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":125.0,"name":"dbDOCUMENTO_DEST","top":14.0,"width":50.0},
  {"dataField":"ENDERECO_DEST","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbENDERECO_DEST","top":20.0,"width":100.0},
  {"dataField":"CIDADE_DEST","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":125.0,"name":"dbCIDADE_DEST","top":20.0,"width":50.0},
  {"caption":"Condición:","kind":"label","left":0.0,"name":"lblCondicao","top":26.0,"width":20.0},
  {"dataField":"CONDICAO_VENDA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbCONDICAO_VENDA","top":26.0,"width":30.0},
  {"caption":"Plazo (días):","kind":"label","left":60.0,"name":"lblPrazo","top":26.0,"width":25.0},
  {"dataField":"PRAZO_MAXIMO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":86.0,"name":"dbPRAZO_MAXIMO","top":26.0,"width":15.0},
  {"caption":"Productos:","kind":"label","left":0.0,"name":"lblProdutos","top":34.0,"width":20.0},
  {"dataField":"VALOR_PRODUTOS_TEXTO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbVALOR_PRODUTOS_TEXTO","top":34.0,"width":40.0},
  {"caption":"Total:","kind":"label","left":70.0,"name":"lblTotal","top":34.0,"width":15.0},
  {"dataField":"VALOR_TOTAL_TEXTO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":86.0,"name":"dbVALOR_TOTAL_TEXTO","top":34.0,"width":40.0},
  {"caption":"Neto:","kind":"label","left":130.0,"name":"lblLiquido","top":34.0,"width":12.0},
  {"dataField":"VALOR_LIQUIDO","dataPipeline":"RBpp_NotaFiscal","displayFormat":"#,##0.00","kind":"dbText","left":142.0,"name":"dbVALOR_LIQUIDO","top":34.0,"width":35.0},
  {"caption":"IVA 5%:","kind":"label","left":0.0,"name":"lblIva5","top":40.0,"width":20.0},
  {"dataField":"VALOR_IVA_5","dataPipeline":"RBpp_NotaFiscal","displayFormat":"#,##0.00","kind":"dbText","left":20.0,"name":"dbVALOR_IVA_5","top":40.0,"width":30.0},
  {"caption":"IVA 10%:","kind":"label","left":60.0,"name":"lblIva10","top":40.0,"width":20.0},
  {"dataField":"VALOR_IVA_10","dataPipeline":"RBpp_NotaFiscal","displayFormat":"#,##0.00","kind":"dbText","left":80.0,"name":"dbVALOR_IVA_10","top":40.0,"width":30.0},
  {"caption":"Total IVA:","kind":"label","left":120.0,"name":"lblIva","top":40.0,"width":20.0},
  {"dataField":"VALOR_IVA_TOTAL","dataPipeline":"RBpp_NotaFiscal","displayFormat":"#,##0.00","kind":"dbText","left":140.0,"name":"dbVALOR_IVA_TOTAL","top":40.0,"width":35.0},
  {"caption":"Peso neto / bruto:","kind":"label","left":0.0,"name":"lblPeso","top":46.0,"width":35.0},
  {"dataField":"PESO_LIQUIDO_TEXTO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":36.0,"name":"dbPESO_LIQUIDO_TEXTO","top":46.0,"width":30.0},
  {"dataField":"PESO_BRUTO_TEXTO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":70.0,"name":"dbPESO_BRUTO_TEXTO","top":46.0,"width":30.0},
  {"caption":"Son:","kind":"label","left":0.0,"name":"lblSon","top":54.0,"width":12.0},
  {"dataField":"TOTAL_EXTENSO_ESPANHOL","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":12.0,"name":"dbTOTAL_EXTENSO_ESPANHOL","top":54.0,"width":165.0},
  {"caption":"Say:","kind":"label","left":0.0,"name":"lblSay","top":60.0,"width":12.0},
  {"dataField":"TOTAL_EXTENSO_INGLES","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":12.0,"name":"dbTOTAL_EXTENSO_INGLES","top":60.0,"width":165.0},
  {"caption":"Transportista:","kind":"label","left":0.0,"name":"lblTransp","top":68.0,"width":28.0},
  {"dataField":"NOME_TRANSPORTADORA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":28.0,"name":"dbNOME_TRANSPORTADORA","top":68.0,"width":90.0},
  {"dataField":"DOCUMENTO_TRANSPORTADORA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":125.0,"name":"dbDOCUMENTO_TRANSPORTADORA","top":68.0,"width":50.0},
  {"caption":"Vehículo:","kind":"label","left":0.0,"name":"lblVeiculo","top":74.0,"width":20.0},
  {"dataField":"MARCA_VEICULO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbMARCA_VEICULO","top":74.0,"width":40.0},
  {"caption":"Salida:","kind":"label","left":70.0,"name":"lblSaidaRom","top":74.0,"width":15.0},
  {"dataField":"DATA_SAIDA_ROMANEIO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":86.0,"name":"dbDATA_SAIDA_ROMANEIO","top":74.0,"width":40.0},
  {"caption":"Chofer:","kind":"label","left":0.0,"name":"lblMotorista","top":80.0,"width":20.0},
  {"dataField":"NOME_MOTORISTA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbNOME_MOTORISTA","top":80.0,"width":70.0},
  {"dataField":"IDENTIDADE_MOTORISTA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":95.0,"name":"dbIDENTIDADE_MOTORISTA","top":80.0,"width":40.0},
  {"dataField":"ENDERECO_MOTORISTA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbENDERECO_MOTORISTA","top":86.0,"width":120.0},
  {"caption":"Partida:","kind":"label","left":0.0,"name":"lblPartida","top":92.0,"width":20.0},
  {"dataField":"PONTO_PARTIDA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":20.0,"name":"dbPONTO_PARTIDA","top":92.0,"width":60.0},
  {"caption":"Llegada:","kind":"label","left":90.0,"name":"lblChegada","top":92.0,"width":20.0},
  {"dataField":"PONTO_CHEGADA","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":110.0,"name":"dbPONTO_CHEGADA","top":92.0,"width":60.0},
  {"caption":"Ref.:","kind":"label","left":0.0,"name":"lblRef","top":98.0,"width":12.0},
  {"dataField":"REFERENCIA_EXPORTACAO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":12.0,"name":"dbREFERENCIA_EXPORTACAO","top":98.0,"width":45.0},
  {"caption":"Buque:","kind":"label","left":60.0,"name":"lblNavio","top":98.0,"width":15.0},
  {"dataField":"NAVIO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":75.0,"name":"dbNAVIO","top":98.0,"width":45.0},
  {"dataField":"CODIGO_INCOTERM","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":125.0,"name":"dbCODIGO_INCOTERM","top":98.0,"width":12.0},
  {"dataField":"DESC_INCOTERM","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":138.0,"name":"dbDESC_INCOTERM","top":98.0,"width":40.0},
  {"caption":"Contenedor:","kind":"label","left":0.0,"name":"lblContainer","top":104.0,"width":25.0},
  {"dataField":"NUMERO_CONTAINER","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":25.0,"name":"dbNUMERO_CONTAINER","top":104.0,"width":45.0},
  {"caption":"Invoice:","kind":"label","left":80.0,"name":"lblInvoice","top":104.0,"width":18.0},
  {"dataField":"NUMERO_INVOICE","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":98.0,"name":"dbNUMERO_INVOICE","top":104.0,"width":45.0},
  {"dataField":"OBSERVACAO_CORPO","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":0.0,"name":"dbOBSERVACAO_CORPO","top":110.0,"width":175.0}
 ]},
 {"height":6.0,"kind":"detail","name":"Itens","elements":[
  {"dataField":"DESCRICAO","kind":"dbText","left":0.0,"name":"dbDescricao","top":0.0,"width":100.0},
  {"dataField":"QUANTIDADE","kind":"dbText","left":105.0,"name":"dbQuantidade","top":0.0,"width":30.0},
  {"dataField":"VALOR_TOTAL","kind":"dbText","left":140.0,"name":"dbValor","top":0.0,"width":35.0}
 ]},
 {"height":6.0,"kind":"summary","name":"Rodape","elements":[
  {"dataField":"RODAPE_EMBARQUE","dataPipeline":"RBpp_NotaFiscal","kind":"dbText","left":0.0,"name":"dbRodape","top":0.0,"width":175.0}
 ]}
]}');
INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)
VALUES (36100, 'Exportação Mercosul', 36100);

-- Currencies, sale conditions, clients, carrier, vehicle and driver.
INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (36100, 'Dólar americano', 'US$');
INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (36101, 'Guarani', 'Gs');
INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO)
VALUES (36100, '30/60 dias', 1);
INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS)
VALUES (36100, 36100, 30);
INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS)
VALUES (36101, 36100, 60);
INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO)
VALUES (36101, 'À vista', 0);
INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF)
VALUES (36100, 'Importadora del Sur S.A.', '800123456', 'Avenida Mariscal López', '1250', 'ASUNCION', 'EX');
INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF)
VALUES (36101, 'Frigoríficos Rioplatenses S.A.', '2140567890016', 'Rambla Sur', '800', 'MONTEVIDEO', 'EX');
INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, CIDADE, UF)
VALUES (36102, 'João Batista Ferreira', '123.456.789-09', '001234567 SSP/MS', 'Rua Marechal Floriano', '77',
  'PONTA PORA', 'MS');
INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (36100, 'João Batista Ferreira', 36102);
INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, ENDERECO, NUMERO, CIDADE, UF)
VALUES (36100, 'Transportes Fronteira Ltda', '45.123.987/0001-70', 'Avenida Internacional', '3100', 'PONTA PORA', 'MS');
INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, CAPACIDADE_CARGA, MARCA)
VALUES (36100, 'Carreta frigorífica', 'RTA3B61', 27000, 'SCANIA');

-- Load 36100 with its three orders and typing invoices.
INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, SEQUENCIAL_TRANSPORTADORA,
  CODIGO_VEICULO, CODIGO_MOTORISTA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE)
VALUES (36100, 3, TRUNC(SYSDATE) + 0.3, TRUNC(SYSDATE) + 0.4, 'F', 36100, 36100, 36100, 'RTA3B61', 'MS', 'LC-36100');
INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO,
  SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO, CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO, VALOR_ADIANTAMENTO)
VALUES (36100, 3, 36001, 36100, 36100, 'F', TRUNC(SYSDATE), 36100, 36100, 5000);
INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO,
  SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO, CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO)
VALUES (36101, 3, 36002, 36100, 36100, 'F', TRUNC(SYSDATE), 36100, 36100);
INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO,
  SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO, CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO)
VALUES (36102, 3, 36003, 36100, 36100, 'F', TRUNC(SYSDATE), 36101, 36101);
INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  QUANTIDADE_FATURAR, VALOR_UNITARIO)
VALUES (36100, 36100, 5021, 8200, 8200, 5.40);
INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  QUANTIDADE_FATURAR, VALOR_UNITARIO)
VALUES (36101, 36101, 5031, 24000, 24000, 4.58);
INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  QUANTIDADE_FATURAR, VALOR_UNITARIO)
VALUES (36102, 36102, 5031, 350, 350, 42857.14);
INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, SEQUENCIAL_PEDIDO, DESCRICAO, NUMERO_REFERENCIA_CLIENTE, CODIGO_INCOTERM)
VALUES (36100, 36100, 'Cortes congelados Asunción', 'IDS-2024/031', 'FCA');
INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, SEQUENCIAL_PEDIDO, DESCRICAO, NUMERO_REFERENCIA_CLIENTE, NAVIO, CODIGO_INCOTERM)
VALUES (36101, 36101, 'Cortes congelados Montevideo', 'FRS-118/24', 'MSC ALBA', 'CFR');
INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, CODIGO_EMPRESA, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (36100, 3, 36100, 'INV-36001');
INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, CODIGO_EMPRESA, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (36101, 3, 36101, 'INV-36002');
INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (36100, 36101, 'MSCU1234565');

INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, MODELO, ESPECIE, SITUACAO,
  FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, CATEGORIA, ID_ENTIDADE_DEST, NOME_DEST, DATA_EMISSAO,
  VALOR_TOTAL, VALOR_ICMS, DATA_CRIACAO, USUARIO_CRIACAO)
VALUES (36100, 3, 501, '1', '01', 'NF', 'D', 1, 1, 'A', 36100, 36100, 36100, 'Importadora del Sur S.A.', TRUNC(SYSDATE),
  48250.40, 3950.15, SYSDATE, 'FATURISTA');
INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, MODELO, ESPECIE, SITUACAO,
  FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, CATEGORIA, ID_ENTIDADE_DEST, NOME_DEST, DATA_EMISSAO,
  VALOR_TOTAL, VALOR_ICMS, DATA_CRIACAO, USUARIO_CRIACAO)
VALUES (36101, 3, 502, '1', '01', 'NF', 'D', 1, 1, 'A', 36101, 36100, 36101, 'Frigoríficos Rioplatenses S.A.',
  TRUNC(SYSDATE), 121000, 11000, SYSDATE, 'FATURISTA');
INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, MODELO, ESPECIE, SITUACAO,
  FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, CATEGORIA, ID_ENTIDADE_DEST, NOME_DEST, DATA_EMISSAO,
  VALOR_TOTAL, VALOR_ICMS, DATA_CRIACAO, USUARIO_CRIACAO)
VALUES (36102, 3, 503, '1', '01', 'NF', 'D', 1, 1, 'A', 36102, 36100, 36100, 'Importadora del Sur S.A.', TRUNC(SYSDATE),
  15750000, 750000, SYSDATE, 'FATURISTA');
INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO,
  SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,
  CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, OBSERVACAO_CORPO, SEQUENCIAL_CONDICAO_PAGAMENTO,
  SEQUENCIAL_TRANSPORTADORA)
VALUES (36100, 3, 501, '1', 36100, 36100, 36100, 'A', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 44300.25, 48250.40, 8200, 8650.5,
  7101, 'Venda de produção do estabelecimento ao exterior', 'Carne bovina congelada, SIF 1234', 36100, 36100);
INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO,
  SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,
  CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, OBSERVACAO_CORPO, SEQUENCIAL_CONDICAO_PAGAMENTO,
  SEQUENCIAL_TRANSPORTADORA)
VALUES (36101, 3, 502, '1', 36101, 36101, 36100, 'A', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 110000, 121000, 24000, 25100,
  7101, 'Venda de produção do estabelecimento ao exterior', 'Embarque no porto de Paranaguá', 36100, 36100);
INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO,
  SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,
  CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA)
VALUES (36102, 3, 503, '1', 36102, 36102, 36100, 'A', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 15000000, 15750000, 350, 365,
  7101, 'Venda de produção do estabelecimento ao exterior', 36101, 36100);

-- The items: taxed at 5 % and 10 % (the forms' VAT lines) and printed in
-- the layout's item rows.
INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_TOTAL,
  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE)
VALUES (36100, 36100, 5000, 24500.25, 5, 1225.01);
INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_TOTAL,
  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE)
VALUES (36101, 36100, 3200, 19800, 10, 1980);
INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_TOTAL,
  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE)
VALUES (36102, 36101, 24000, 110000, 10, 11000);
INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_TOTAL,
  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE)
VALUES (36103, 36102, 350, 15000000, 5, 750000);
INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)
VALUES (36100, 36100, 'Contrafilé bovino congelado', 'KG', 5000, 4.90005, 24500.25);
INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)
VALUES (36101, 36100, 'Miúdos bovinos congelados', 'KG', 3200, 6.1875, 19800);
INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)
VALUES (36102, 36101, 'Quarto traseiro bovino congelado', 'KG', 24000, 4.58333, 110000);
INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)
VALUES (36103, 36102, 'Costela bovina congelada', 'KG', 350, 42857.14, 15000000);
