--@version 1
-- The employees' function that drives the manifests' vehicles.
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS CODIGO_FUNCAO_MOTORISTA NUMBER(10);
