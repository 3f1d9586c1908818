-- The client invoice forms with continuation pages: the rural property of a
-- note.

--@version 1
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS ID_PROPRIEDADE_RURAL NUMBER(10);
