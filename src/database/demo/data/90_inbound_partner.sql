-- Inbound header partner: the demo suppliers of the inbound invoices are
-- Brazilian entities (their vehicles' plates take the national mask), and
-- supplier 11002 runs its own fleet (carrier 61101): on the freight CT-e
-- 42001, whose carrier is Transportes Serra Azul, choosing 11002 as the
-- issuer asks whether its own carrier replaces the one on the invoice.
UPDATE VELTA_VEN.ENTIDADE
   SET ID_PAIS = (SELECT MAX(P.ID_PAIS) FROM VELTA_FIS.PAIS P WHERE P.CODIGO_PAIS = 55)
 WHERE ID_ENTIDADE BETWEEN 11001 AND 11005;
INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE,
  PLACA_VEICULO, UF_PLACA)
SELECT 61101, NOME || ' (Frota Própria)', ID_ENTIDADE, 'TRS2B34', 'MS'
  FROM VELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 11002;
