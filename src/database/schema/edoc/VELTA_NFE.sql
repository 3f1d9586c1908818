-- Electronic fiscal documents: the company's parameters of the
-- electronic-document consoles and of the fiscal kit.

--@version 1
-- One row per company. MENSAGEIRO "M" means the fiscal document server
-- serves the company; any other value the in-process fiscal kit.
-- IDENTIFICACAO_AMBIENTE_NFE: 1 production, 2 homologation.
CREATE TABLE VELTA_NFE.PARAMETROS (
    CODIGO_EMPRESA             NUMBER(10) NOT NULL,
    MENSAGEIRO                 VARCHAR2(10),
    ARQUIVO_SERVIDORES_HOM     VARCHAR2(500),
    ARQUIVO_SERVIDORES_PROD    VARCHAR2(500),
    DIRETORIO_ESQUEMAS         VARCHAR2(500),
    DIRETORIO_TEMPLATES        VARCHAR2(500),
    DIRETORIO_LOG              VARCHAR2(500),
    DIRETORIO_XML_DEST         VARCHAR2(500),
    TIPO_CERTIFICADO           VARCHAR2(10),
    CAMINHO_CERTIFICADO        VARCHAR2(500),
    SENHA_CERTIFICADO          VARCHAR2(200),
    IDENTIFICACAO_AMBIENTE_NFE NUMBER(1),
    ARQUIVO_LOGO               VARCHAR2(500),
    VERSAO_XML                 VARCHAR2(10),
    VERSAO_PROCEDIMENTO        VARCHAR2(20),
    QTD_DIAS_NOTIFICACAO       NUMBER(5),
    CONSTRAINT PK_NFE_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

--@version 2
-- The fiscal document server of a company (MENSAGEIRO "M"): its host and
-- port, the company's group and account there, the series of the SCAN
-- contingency, the contingency reasons (";"-separated), the delimiter of
-- the server's replies, the printers the server knows and the CT-e modal
-- layout version.
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_USUARIO VARCHAR2(100);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_HOST VARCHAR2(200);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_PORTA VARCHAR2(10);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_GRUPO VARCHAR2(100);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_SENHA VARCHAR2(200);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_SERIE_SCAN VARCHAR2(10);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_MOTIVOS_CONTINGENCIA VARCHAR2(2000);
ALTER TABLE VELTA_NFE.PARAMETROS ADD EDOC_DELIMITADOR VARCHAR2(10);
ALTER TABLE VELTA_NFE.PARAMETROS ADD IMPRESSORAS_EDOC VARCHAR2(2000);
ALTER TABLE VELTA_NFE.PARAMETROS ADD VERSAO_CTE_MODAL VARCHAR2(10);

--@version 3
-- The DANFE template of the company's exported notes (the kit's own
-- portrait template when empty).
ALTER TABLE VELTA_NFE.PARAMETROS ADD IF NOT EXISTS ARQUIVO_RTM VARCHAR2(500);
