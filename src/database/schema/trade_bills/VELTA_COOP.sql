-- Trade bills of point-of-sale sales print the producer's property; the
-- property's table and address come with the client forms' schema
-- (printing_forms), loaded before this folder.

--@version 1
ALTER TABLE VELTA_COOP.PROPRIEDADE_RURAL ADD IF NOT EXISTS INSCRICAO_PRODUTOR VARCHAR2(20);
