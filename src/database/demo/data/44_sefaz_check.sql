-- The SEFAZ registry check of the demo company goes through the fiscal kit
-- (MENSAGEIRO 'N'): the kit asks the demo's SEFAZ simulator with the
-- company's certificate (scripts/demo-fiscal keeps the demo clients'
-- registrations there, the Churrascaria's inactive). An empty messenger
-- would ask the document server without its credentials, which it refuses.
-- The document console stays the kit's (only 'M' chooses the web one).
UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N'
 WHERE CODIGO_EMPRESA = 1 AND MENSAGEIRO IS NULL;
