-- The configuration of the freight financial closing: a carrier's freight
-- invoice gets its instalments by the carrier's rule.

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS UTILIZA_FECHAMENTO_FIN_FRETE NUMBER(1);
