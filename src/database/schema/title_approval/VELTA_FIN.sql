-- The kind of approval a species of payable title goes through.

--@version 1
ALTER TABLE VELTA_FIN.ESPECIE_TITULO ADD IF NOT EXISTS ID_TIPO_ALCADA NUMBER(10);
