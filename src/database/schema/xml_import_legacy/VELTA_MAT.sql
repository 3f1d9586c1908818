-- What the legacy XML import (NF-e 2.00, CT-e 1.04) reads beyond the newer
-- imports: the default IPI situation of an entry nature of operation.

--@version 1
ALTER TABLE VELTA_MAT.NATUREZA_OPERACAO ADD IF NOT EXISTS CST_PADRAO_IPI VARCHAR2(3);
-- The unit of a purchase-order item, shown beside the document's items.
ALTER TABLE VELTA_MAT.ITEM_COMPRA ADD IF NOT EXISTS CODIGO_UNIDADE_MEDIDA VARCHAR2(6);

--@version 2
-- The answers of the tax authority that did not match an imported document
-- (rows written outside the import screens) and the texts of those answers:
-- the import screens list the company's rows of the day.
CREATE TABLE IF NOT EXISTS VELTA_MAT.DIVERGENCIA_XML (
    DATA_IMPORTACAO DATE,
    USUARIO_IMPORTACAO VARCHAR2(30),
    CHAVE_NFE VARCHAR2(44),
    CODIGO_EMPRESA NUMBER(4),
    CODIGO_RETORNO_SEFAZ NUMBER(5)
);
CREATE INDEX IF NOT EXISTS VELTA_MAT.IX_DIVERGENCIA_XML_EMPRESA
    ON VELTA_MAT.DIVERGENCIA_XML (CODIGO_EMPRESA, DATA_IMPORTACAO);
CREATE TABLE IF NOT EXISTS VELTA_MAT.DIVERGENCIAS_SEFAZ (
    CODIGO_RETORNO_SEFAZ NUMBER(5) NOT NULL,
    DESCRICAO_SEFAZ VARCHAR2(500),
    CONSTRAINT PK_DIVERGENCIAS_SEFAZ PRIMARY KEY (CODIGO_RETORNO_SEFAZ)
);
