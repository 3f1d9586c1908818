-- Bank slips of billed documents: the companies the session's user may see
-- (every company when the user has no company rows).

--@version 1
CREATE VIEW VELTA.EMPRESAS_PERMITIDAS AS
SELECT E.CODIGO_EMPRESA
  FROM VELTA_FIS.EMPRESA E
 WHERE NOT EXISTS (SELECT 1 FROM VELTA.USUARIO_EMPRESA U WHERE U.USERNAME = USER)
    OR E.CODIGO_EMPRESA IN (SELECT U.CODIGO_EMPRESA FROM VELTA.USUARIO_EMPRESA U
                             WHERE U.USERNAME = USER);
