-- The fiscal books' parameters of a company as the inbound XML export reads
-- them: the base path under which the stored XML of its inbound invoices is
-- written, one folder per company CNPJ and month of entry.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_FIS.PARAMETRO_LIVROS (
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    CONSTRAINT PK_PARAMETRO_LIVROS PRIMARY KEY (CODIGO_EMPRESA)
);
ALTER TABLE VELTA_FIS.PARAMETRO_LIVROS ADD IF NOT EXISTS CAMINHO_BASE VARCHAR2(500);
