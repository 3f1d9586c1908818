-- Whether a document model is electronic (NF-e, CT-e, …): the inbound header
-- opens the access-key edit for those.

--@version 1
ALTER TABLE VELTA_FIS.MODELO_DOCUMENTO_EFD ADD IF NOT EXISTS ELETRONICO NUMBER(1);
