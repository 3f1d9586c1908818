-- The continuous invoice forms of the Camdex family: the state of a rural
-- property a note is billed to.

--@version 1
ALTER TABLE VELTA_AGR.PROPRIEDADE_RURAL ADD IF NOT EXISTS UF VARCHAR2(2);
