-- Expedition files and the carrier's e-mail after a send: Supermercado Bom
-- Preço receives the expedition file of its invoices (layout 3601, separated
-- by ";") at its billing address; the boxes the loading reader read for load
-- 7001's order; the company's auto-text of the expedition e-mail; the
-- carrier of load 7001 (Transportadora Cerrado) told by e-mail, at its two
-- addresses, which invoices travel with its truck. Sending load 7001 from the
-- kit console queues these e-mails. Keys of this script start at 3600.

INSERT INTO VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, TIPO, ATIVO)
VALUES (3601, 'Expedição Supermercado Bom Preço', 'P', 'E', 1);
INSERT INTO VELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES
    (3601, 3601, 'TEXTO_FIXO', 'BP', 1),
    (3602, 3601, 'NUMERO_NOTA', '000000000', 2),
    (3603, 3601, 'NUMERO_PEDIDO', '9999999', 3),
    (3604, 3601, 'CODIGO_PRODUTO', '000000', 4),
    (3605, 3601, 'DESCRICAO_PRODUTO', 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX', 5),
    (3606, 3601, 'NUMERO_CAIXA', 'XXXXXXXXXX', 6),
    (3607, 3601, 'PESO_LIQUIDO', '0000,000', 7),
    (3608, 3601, 'DATA_PRODUCAO', 'dd/mm/yyyy', 8);
UPDATE VELTA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1, ID_LAYOUT_ARQUIVO_EXP_REC = 3601
 WHERE CODIGO_CLIENTE = 1001;
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (3601, 101, 'FA', 'recebimento@bompreco.example');

-- Load 7001's boxes (order 8001, item 2001).
INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO,
    PESO_EMBALAGEM, QUANTIDADE, NUMERO_CAIXA, ID_LOTE, DATA_PRODUCAO, DATA_MOVIMENTACAO) VALUES
    (3601, 2001, 5011, 30.125, 0.6, 1, 'CX360001', 'L3601', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 0.30),
    (3602, 2001, 5011, 29.870, 0.6, 1, 'CX360002', 'L3601', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 0.31),
    (3603, 2001, 5011, 30.440, 0.6, 1, 'CX360003', 'L3601', TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 0.32);

-- The expedition e-mail's text (notification process 7).
INSERT INTO VELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)
VALUES (7, 'Arquivo de Expedição', 'expedicao@frigodemo.example');
INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)
VALUES (3601, 7, 'Arquivo de expedição do pedido <NUMERO_PEDIDO>',
        'Prezado cliente, segue em anexo o arquivo de expedição do pedido <NUMERO_PEDIDO>.');
UPDATE VELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 3601 WHERE CODIGO_EMPRESA = 1;

-- The carrier's e-mail.
INSERT INTO VELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)
VALUES (3602, 'Aviso de carregamento à transportadora', 'faturamento@frigodemo.example');
INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)
VALUES (3602, 3602, 'Romaneio <sequencial_romaneio> - veículo <placa_veiculo>',
        'Prezados, <razao_social_transportadora>: seguem as notas fiscais da <razao_social_empresa> carregadas no veículo <placa_veiculo>:' || CHR(13) || CHR(10) || '<lista_dados_notas>');
UPDATE VELTA_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 1, ID_AUTO_TEXTO = 3602
 WHERE SEQUENCIAL_TRANSPORTADORA = 2001;
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES
    (3602, 2101, 'CO', 'operacao@cerrado.example'),
    (3603, 2101, 'FA', 'faturamento@cerrado.example');
UPDATE VELTA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigodemo.example'
 WHERE CODIGO_EMPRESA = 1 AND MAIL_FATURAMENTO_SAIDA IS NULL;
