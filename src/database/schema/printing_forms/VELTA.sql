-- The client invoice forms with continuation pages: which due date the bill
-- line of the Lomberica forms shows ('O': the original one).

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1);
