--@version 1
-- The serial readers of each company's workstations (cheque and barcode
-- readers), one row per company and upper-cased workstation name.
CREATE TABLE IF NOT EXISTS VELTA_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA        NUMBER(10) NOT NULL,
    ESTACAO               VARCHAR2(60) NOT NULL,
    TIPO_LEITOR           VARCHAR2(1),
    PORTA_LEITOR          VARCHAR2(20),
    BITS_SEGUNDOS_LEITOR  NUMBER(10),
    BITS_DADOS_LEITOR     NUMBER(2),
    BITS_PARADA_LEITOR    NUMBER(3,1),
    PARIDADE_LEITOR       VARCHAR2(20),
    CONTROLE_FLUXO_LEITOR VARCHAR2(20),
    CONSTRAINT PK_PARAMETRO_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
