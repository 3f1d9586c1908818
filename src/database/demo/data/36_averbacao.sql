-- The cargo insurance of CT-e 32001 (trip 32001 of load 7002): the issuer's
-- insurer endorses through its web service (scripts/run starts the insurer's
-- stand-in and hands its address and this run's password to the library),
-- so sending the CT-e endorses it and its trip order; its password is not
-- kept in the database.
INSERT INTO VELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, CNPJ, UTILIZA_WEB_SERVICE, CODIGO_ATM,
       USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO)
VALUES (36001, 'Seguradora de Cargas Demonstração', '33444555000181', 1, 'DEMO-ATM', 'velta', NULL, 1, 30);
INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE,
       VALOR_CARGA, ID_SEGURADORA)
VALUES (36001, 32001, 4, 'Seguradora de Cargas Demonstração', 'AP-2024-0451', 25000, 36001);
INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA,
       NUMERO_APOLICE)
VALUES (36001, 32001, 36001, 'AP-2024-0451');
