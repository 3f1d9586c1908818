-- Schema VELTA_NFE: electronic fiscal documents.

--@version 1
-- NF-e: situation "A" authorised; emission form 1 normal.
CREATE TABLE VELTA_NFE.NOTA_FISCAL (
    ID_NOTA_FISCAL   NUMBER(10) NOT NULL,
    CODIGO_EMPRESA   NUMBER(10),
    NUMERO_DOCUMENTO NUMBER(10),
    SERIE            VARCHAR2(3),
    MODELO           VARCHAR2(2),
    SITUACAO         VARCHAR2(1),
    FORMA_EMISSAO    NUMBER(2),
    CHAVE_ACESSO     VARCHAR2(44),
    CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);
