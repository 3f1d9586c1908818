-- Electronic fiscal documents: what the consoles read of the company.

--@version 1
-- The company's state (the issuer's UF of its documents).
ALTER TABLE VELTA_FIS.EMPRESA ADD UF VARCHAR2(2);
