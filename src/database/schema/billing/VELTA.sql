-- Load billing: the companies a user may work with.

--@version 1
-- A user with rows here sees only those companies; a user without any row
-- sees every company.
CREATE TABLE VELTA.USUARIO_EMPRESA (
    USERNAME       VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);

--@version 2
-- Replies of the taxpayer registry query kept for a day: one row per CNPJ
-- and state; DATA is when the row was written.
CREATE TABLE IF NOT EXISTS VELTA.CACHE_CADASTRO (
    CNPJ VARCHAR2(18) NOT NULL,
    UF   VARCHAR2(2) NOT NULL,
    XML  CLOB,
    DATA DATE,
    CONSTRAINT PK_CACHE_CADASTRO PRIMARY KEY (CNPJ, UF)
);
