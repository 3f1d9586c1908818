-- E-mail of the authorised NF-e: the demo company sends its invoices from
-- its billing address through the SMTP server of its NF-e parameters, which
-- velta-host points at the demo's mail drop when scripts/run starts it
-- (build/demo/mail/ keeps each message). Each demo client receives its
-- invoices at its billing ("FA") addresses; the Distribuidora has two, and
-- Supermercado Bom Preço's one is the expedition file's (36_expedition.sql).
UPDATE VELTA_NFE.PARAMETROS SET EMAIL_REMETENTE = 'faturamento@frigorifico-demo.example'
 WHERE CODIGO_EMPRESA = 1;
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (4802, 102, 'FA', 'nfe@acouguecentral.example');
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (4803, 103, 'FA', 'fiscal@carnesdocerrado.example');
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (4804, 103, 'FA', 'compras@carnesdocerrado.example');
INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (4805, 104, 'FA', 'nfe@churrascariapantanal.example');
