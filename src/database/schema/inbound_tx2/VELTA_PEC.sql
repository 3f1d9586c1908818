-- The early-slaughter incentive map of a cattle purchase settlement, which
-- the NF-e of its inbound invoice carries as the contributor observation
-- "Precoce_MS".

--@version 1
ALTER TABLE VELTA_PEC.ACERTO ADD IF NOT EXISTS NUMERO_MAPA_INCENTIVO_PRECOCE VARCHAR2(30);
