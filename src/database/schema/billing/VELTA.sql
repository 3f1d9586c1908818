-- Load billing: the companies a user may work with.

--@version 1
-- A user with rows here sees only those companies; a user without any row
-- sees every company.
CREATE TABLE VELTA.USUARIO_EMPRESA (
    USERNAME       VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);
