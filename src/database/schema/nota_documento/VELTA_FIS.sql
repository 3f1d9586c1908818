-- Load billing: the company's web site, printed on the document of the notes
-- without fiscal validity.

--@version 1
ALTER TABLE VELTA_FIS.EMPRESA ADD IF NOT EXISTS SITE VARCHAR2(100);
