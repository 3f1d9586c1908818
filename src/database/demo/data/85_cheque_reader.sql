-- The cheque reader of the demo cashier's workstation (CAIXA-DEMO, the
-- ClientName scripts/run gives velta-host): a serial reader on COM2 that
-- reads cheques in the settlement and slips in the payables' payment
-- modality, which scripts/run maps to the reader simulator's
-- pseudo-terminal; the cheque
-- and promissory-note ("NPR") species of post-dated cheques and
-- conversions. Keys from 8500.

INSERT INTO VELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)
VALUES (1, 'CAIXA-DEMO', 'S', 'COM2', 9600, 8, 1, 'Nenhum', 'Nenhum');

INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (8501, 'CHQ', 'Cheque Pré-datado');
INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (8502, 'NPR', 'Nota Promissória');
