-- The NF-e view of the documents (VW_NFE2), made after the inbound tables
-- took their keys' names (zz_inbound_keys): it reads the entry category by
-- SEQUENCIAL_CATEGORIA_ENTRADA. Its definition now lives in
-- zz_zinbound_columns/VELTA_NFE.sql, made once the inbound items keep one
-- column per fact; this section only drops the former one.

--@version 1
-- Who pays the freight of an outbound invoice is its load's freight modality
-- (within the invoice's freight type, "C" the sender's, "F" the client's);
-- an invoice with neither has none, and its NF-e is refused rather than
-- sent as the client's. The volumes' species is the invoice's own.
DROP VIEW IF EXISTS VELTA_NFE.VW_NFE2;
