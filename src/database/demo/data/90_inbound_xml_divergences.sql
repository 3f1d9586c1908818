-- Divergences of the XML import (codes 60801-60803): what the tax authority
-- answered on three documents the demo company imported today that did not
-- match, listed by "&Imprimir Divergencias" (Ins) of the legacy import
-- screen; one of them is the dairy supplier's NF-e 2.00, another is of
-- yesterday and stays out of today's report.

INSERT INTO VELTA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ)
VALUES (60801, 'Valor total da NF-e difere do somatório dos itens'),
       (60802, 'Destinatário da NF-e difere do cadastro da empresa'),
       (60803, 'Duplicidade de NF-e com diferença na chave de acesso');
INSERT INTO VELTA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE,
  CODIGO_EMPRESA, CODIGO_RETORNO_SEFAZ)
VALUES (TRUNC(SYSDATE) + 9 / 24, 'COMPRADOR', '35261259101234000178550010000005911705911236', 1, 60801),
       (TRUNC(SYSDATE) + 10 / 24, 'COMPRADOR', '35261259101234000178550010000006021706021230', 1, 60802),
       (TRUNC(SYSDATE) - 1 + 15 / 24, 'COMPRADOR', '35261259101234000178550010000005801705801232', 1, 60803);
