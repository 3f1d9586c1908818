-- Slaughter traceability of what an order delivers: for each slaughter
-- batch that went into the order's goods, the species, the slaughter
-- sequence and date, the head count, the product cut from it, the batch's
-- weight in the order and the unit value per kilo. The delivery receipt
-- prints it after the invoices of its orders when the company's sales
-- parameter IMP_RASTREAB_COMPROV_ENTREGA is 1.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_VEN.RASTREABILIDADE_PEDIDO (
    ID_RASTREABILIDADE_PEDIDO NUMBER(10) NOT NULL,
    SEQUENCIAL_PEDIDO         NUMBER(10) NOT NULL,
    SEQUENCIAL_ITEM_PEDIDO    NUMBER(10),
    SEQUENCIAL_PRODUTO        NUMBER(10) NOT NULL,
    ID_ESPECIE                NUMBER(10),
    SEQUENCIA_ABATE           NUMBER(10),
    DATA_ABATE                DATE,
    QUANTIDADE                NUMBER(10),
    PESO                      NUMBER(15,3),
    VALOR_UNITARIO            NUMBER(15,4),
    CONSTRAINT PK_RASTREABILIDADE_PEDIDO PRIMARY KEY (ID_RASTREABILIDADE_PEDIDO)
);
CREATE INDEX IF NOT EXISTS VELTA_VEN.IX_RASTREABILIDADE_PEDIDO
    ON VELTA_VEN.RASTREABILIDADE_PEDIDO (SEQUENCIAL_PEDIDO);
ALTER TABLE VELTA_VEN.PARAMETROS ADD IF NOT EXISTS IMP_RASTREAB_COMPROV_ENTREGA NUMBER(1) DEFAULT 0;
