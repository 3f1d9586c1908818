-- The XML of received documents (NF-e and CT-e addressed to the company) as
-- the recipient's manifest downloads them from SEFAZ: one row per access
-- key, with the name of the file it came in.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_FIS.MDE_XMLNFE (
    ID_MDE_XMLNFE NUMBER(10) NOT NULL,
    CHAVE VARCHAR2(44) NOT NULL,
    ARQUIVO_ZIP_NOME VARCHAR2(200),
    ARQUIVO_XML CLOB,
    DATA_INCLUSAO DATE,
    CONSTRAINT PK_MDE_XMLNFE PRIMARY KEY (ID_MDE_XMLNFE)
);
CREATE INDEX IF NOT EXISTS VELTA_FIS.IX_MDE_XMLNFE_CHAVE ON VELTA_FIS.MDE_XMLNFE (CHAVE);
