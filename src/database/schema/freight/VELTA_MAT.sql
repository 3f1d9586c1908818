-- The outbound natures of operation a freight bill may carry.

--@version 1
ALTER TABLE VELTA_MAT.NATUREZA_OPERACAO ADD IF NOT EXISTS OPERACAO VARCHAR2(1);
