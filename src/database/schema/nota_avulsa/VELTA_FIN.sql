-- Standalone invoices: the city of a rural property's postal code.

--@version 1
-- The forms' header reads the city of the property's postal code by its id.
CREATE INDEX IF NOT EXISTS VELTA_FIN.IX_CIDADE_ID_CIDADE ON VELTA_FIN.CIDADE (ID_CIDADE);
