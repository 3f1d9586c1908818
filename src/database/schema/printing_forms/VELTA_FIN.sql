-- The client invoice forms with continuation pages: clients of the state
-- decree regime.

--@version 1
ALTER TABLE VELTA_FIN.CLIENTE ADD IF NOT EXISTS REGIME_RICMS_DECRETO_49113 NUMBER(1);
