-- The cold-room doors' page "Geral" and "Complemento": the salting-room
-- location, the maintenance foreman responsible for them, notes on where they
-- stand and a complement; and a door written off last month (code 51449),
-- which the asset searches no longer offer.
INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME)
VALUES (60900, 'Carlos Encarregado Manutenção');
UPDATE VELTA_MAT.ITEM_ENTRADA SET ID_LOCAL_BEM = 59750, RESPONSAVEL_BEM = 'Carlos Encarregado Manutenção',
       OBSERVACAO_LOCAL_BEM = 'Antecâmara da salga, lado da expedição',
       COMPLEMENTO_BEM = 'Portas de correr com resistência na soleira'
 WHERE SEQUENCIAL_ITEM_ENTRADA = 51452;
INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, VALOR_AQUISICAO, DATA_BAIXA)
VALUES (60900, '51449', 1, 'PORTA DE CÂMARA FRIA (BAIXADA)', 1200, TRUNC(SYSDATE) - 30);
