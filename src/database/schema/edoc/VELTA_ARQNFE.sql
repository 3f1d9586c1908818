-- The web issuer's text hand-off in schema VELTA: the configuration column
-- that switches the IPI group of the items on.

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS RECUPERA_IPI NUMBER(1);
