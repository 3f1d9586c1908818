-- Credit-limit change requests in schema VELTA_FIN: asked from the order
-- screens, analysed by the credit department.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_FIN.LIMITE_SOLICITACAO (
    ID_LIMITE_SOLICITACAO       NUMBER(10) NOT NULL,
    CODIGO_CLIENTE              NUMBER(10) NOT NULL,
    DATA                        DATE,
    USUARIO                     VARCHAR2(30),
    VALOR_SOLICITADO            NUMBER(15,2),
    MOTIVO                      VARCHAR2(128),
    SITUACAO                    VARCHAR2(1),
    ORIGEM                      VARCHAR2(2),
    DATA_SITUACAO               DATE,
    VALOR_ANTERIOR              NUMBER(15,2),
    VALOR_APROVADO              NUMBER(15,2),
    VALOR_RECOMENDADO           NUMBER(15,2),
    OBSERVACAO                  VARCHAR2(4000),
    SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10),
    SITUACAO_APROVADA           VARCHAR2(1),
    DATA_APROVACAO              DATE,
    USUARIO_APROVACAO           VARCHAR2(30),
    CONSTRAINT PK_LIMITE_SOLICITACAO PRIMARY KEY (ID_LIMITE_SOLICITACAO)
);
CREATE SEQUENCE VELTA_FIN.SQ_LIMITE_SOLICITACAO;
CREATE INDEX IF NOT EXISTS VELTA_FIN.IX_LIMITE_SOLICITACAO_DATA ON VELTA_FIN.LIMITE_SOLICITACAO (DATA);

--@version 2
-- The percentage a card species adds to an order's amount to
-- pre-authorise.
ALTER TABLE VELTA_FIN.ESPECIE_COBRANCA ADD IF NOT EXISTS PREC_ACRESC_PRE_AUTORIZADO NUMBER(7,4);
