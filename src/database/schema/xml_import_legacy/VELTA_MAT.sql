-- What the legacy XML import (NF-e 2.00, CT-e 1.04) reads beyond the newer
-- imports: the default IPI situation of an entry nature of operation.

--@version 1
ALTER TABLE VELTA_MAT.NATUREZA_OPERACAO ADD IF NOT EXISTS CST_PADRAO_IPI VARCHAR2(3);
-- The unit of a purchase-order item, shown beside the document's items.
ALTER TABLE VELTA_MAT.ITEM_COMPRA ADD IF NOT EXISTS CODIGO_UNIDADE_MEDIDA VARCHAR2(6);
