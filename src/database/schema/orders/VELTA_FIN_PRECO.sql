-- Orders in schema VELTA_FIN: what the price rules of an order item read of
-- agents and clients (the price tables of a client).

--@version 1
ALTER TABLE VELTA_FIN.REPRESENTANTE ADD IF NOT EXISTS CODIGO_REPRESENTANTE NUMBER(10);
CREATE TABLE IF NOT EXISTS VELTA_FIN.CLIENTE_TABELA_PRECO (
    CODIGO_CLIENTE          NUMBER(10) NOT NULL,
    SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL
);
