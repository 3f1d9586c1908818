-- The web-API console's NF-e batches: each batch sent to the fiscal
-- document server is numbered from this sequence ("NumLote=").

--@version 1
CREATE SEQUENCE VELTA_NFE.SQ_NUMERO_LOTE START WITH 1;
