-- The web-API console's branch (company 61) endorses its freight and hands
-- its loads to trip monitoring: CT-e 4951 of load 4951 is insured by the
-- issuer with the demo's cargo insurer (36001), so sending it from the
-- load's "Viagem" page endorses it and its trip order at the insurer's
-- service scripts/run starts; and the branch sends its billed loads to
-- Trafegus (layout "T", the console API of company 81 that scripts/run
-- points at the monitoring peer), so sending load 55001 from "Gerenciador
-- e-Doc" runs the trip-monitoring console hidden and inserts its trip.
-- Keys of this script run from 60300 to 60399.
INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE,
       VALOR_CARGA, ID_SEGURADORA)
VALUES (60300, 4951, 4, 'Seguradora de Cargas Demonstração', 'AP-2024-0451', 18340.50, 36001);
INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA,
       NUMERO_APOLICE)
VALUES (60300, 4951, 36001, 'AP-2024-0451');

UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T',
       ID_API_CARGA_TRAFEGUS = 15801, CODIGO_PGR_PADRAO = '1450'
 WHERE CODIGO_EMPRESA = 61;
-- Load 55001 is driven by the monitoring demo's driver (Trafegus registers
-- a driver by CPF).
UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 15801 WHERE SEQUENCIAL_ROMANEIO = 55001;
