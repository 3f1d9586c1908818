-- The received-document tab finds the issuer among the clients by its CNPJ.

--@version 1
CREATE INDEX IF NOT EXISTS VELTA_FIN.IX_CLIENTE_CGC ON VELTA_FIN.CLIENTE (CGC);
