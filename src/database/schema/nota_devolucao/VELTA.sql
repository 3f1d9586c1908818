-- Return notes printed on pre-printed forms: the client's own texts some
-- forms carry (its registration with the agriculture ministry; the place
-- and telephone for the return of empty packaging).

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS TEXTO_REGISTRO_MINISTERIO VARCHAR2(19);
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS TEXTO_DEVOLUCAO_EMBALAGEM VARCHAR2(104);
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS CODIGO_POSTO_FISCAL VARCHAR2(20);
