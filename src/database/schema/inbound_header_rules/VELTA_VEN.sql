-- The return reason of a whole occurrence bulletin (its items keep their
-- own), which the inbound invoice's close reads for a weight break.

--@version 1
ALTER TABLE VELTA_VEN.BOLETIM_OCORRENCIA_DEV ADD IF NOT EXISTS CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(10);
ALTER TABLE VELTA_VEN.BOLETIM_OCORRENCIA_DEV ADD IF NOT EXISTS GERA_RECEPCAO_FISICA NUMBER(1);
