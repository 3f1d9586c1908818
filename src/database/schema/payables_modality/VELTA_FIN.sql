--@version 1
-- The lookup lists of the payment-modality dialog, per paying bank: forms of
-- entry (the banks' own codes), DOC purposes, service-type complements and
-- TED purposes.
CREATE VIEW VELTA_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
SELECT 41 CODIGO_BANCO, '01' MODALIDADE_PAGAMENTO, 'Crédito em Conta Corrente' DESCRICAO_MODALIDADE, 'C' TIPO, 1 EVIAR_OBSERVACAO FROM DUAL
UNION ALL SELECT 41, '03', 'DOC/TED', 'C', 1 FROM DUAL
UNION ALL SELECT 41, '05', 'Crédito em Conta Poupança', 'C', 1 FROM DUAL
UNION ALL SELECT 41, '10', 'OP à Disposição', 'C', 0 FROM DUAL
UNION ALL SELECT 41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0 FROM DUAL
UNION ALL SELECT 41, '16', 'Tributo - DARF Normal', 'T', 0 FROM DUAL
UNION ALL SELECT 41, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0 FROM DUAL
UNION ALL SELECT 41, '18', 'Tributo - DARF Simples', 'T', 0 FROM DUAL
UNION ALL SELECT 41, '20', 'Pagamento com Autenticação', 'B', 0 FROM DUAL
UNION ALL SELECT 41, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL
UNION ALL SELECT 41, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0 FROM DUAL
UNION ALL SELECT 41, '41', 'TED - Outra Titularidade', 'C', 1 FROM DUAL
UNION ALL SELECT 41, '43', 'TED - Mesma Titularidade', 'C', 1 FROM DUAL
UNION ALL SELECT 41, '45', 'Transferências via PIX', 'C', 0 FROM DUAL
UNION ALL SELECT 422, 'CC', 'Crédito em Conta', 'C', 0 FROM DUAL
UNION ALL SELECT 422, 'DOC', 'DOC', 'C', 0 FROM DUAL
UNION ALL SELECT 422, 'TED', 'TED', 'C', 0 FROM DUAL
UNION ALL SELECT 422, 'CHQ', 'Cheque Administrativo', 'C', 0 FROM DUAL
UNION ALL SELECT 422, 'CAB', 'Cobrança de Outros Bancos', 'B', 0 FROM DUAL
UNION ALL SELECT 422, 'COB', 'Cobrança Safra', 'B', 0 FROM DUAL
UNION ALL SELECT 637, '01', 'Crédito em Conta Corrente', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '03', 'DOC/TED', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '05', 'Crédito em Conta Poupança', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0 FROM DUAL
UNION ALL SELECT 637, '16', 'Tributo - DARF Normal', 'T', 0 FROM DUAL
UNION ALL SELECT 637, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0 FROM DUAL
UNION ALL SELECT 637, '18', 'Tributo - DARF Simples', 'T', 0 FROM DUAL
UNION ALL SELECT 637, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL
UNION ALL SELECT 637, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0 FROM DUAL
UNION ALL SELECT 637, '41', 'TED - Outra Titularidade', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '43', 'TED - Mesma Titularidade', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '44', 'TED para Transferência de Conta Investimento', 'C', 1 FROM DUAL
UNION ALL SELECT 637, '45', 'PIX Transferência', 'P', 0 FROM DUAL
UNION ALL SELECT 637, '47', 'PIX QR-Code', 'P', 0 FROM DUAL
UNION ALL SELECT 756, '01', 'Crédito em Conta Corrente', 'C', 1 FROM DUAL
UNION ALL SELECT 756, '03', 'DOC/TED', 'C', 1 FROM DUAL
UNION ALL SELECT 756, '05', 'Crédito em Conta Poupança', 'C', 1 FROM DUAL
UNION ALL SELECT 756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0 FROM DUAL
UNION ALL SELECT 756, '16', 'Tributo - DARF Normal', 'T', 0 FROM DUAL
UNION ALL SELECT 756, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0 FROM DUAL
UNION ALL SELECT 756, '18', 'Tributo - DARF Simples', 'T', 0 FROM DUAL
UNION ALL SELECT 756, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL
UNION ALL SELECT 756, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0 FROM DUAL
UNION ALL SELECT 756, '41', 'TED - Outra Titularidade', 'C', 1 FROM DUAL
UNION ALL SELECT 756, '43', 'TED - Mesma Titularidade', 'C', 1 FROM DUAL;
-- DOC purposes (FEBRABAN's codes, the same for every bank that lists them).
CREATE VIEW VELTA_FIN.V_FINALIDADE_DOC_PAGTO AS
SELECT B.CODIGO_BANCO, F.FINALIDADE_DOC, F.DESCRICAO
  FROM (SELECT 41 CODIGO_BANCO FROM DUAL UNION ALL SELECT 637 FROM DUAL UNION ALL SELECT 756 FROM DUAL) B,
       (SELECT '01' FINALIDADE_DOC, 'Crédito em Conta Corrente' DESCRICAO FROM DUAL
        UNION ALL SELECT '02', 'Pagamento de Aluguel/Condomínios' FROM DUAL
        UNION ALL SELECT '03', 'Pagamento de Duplicata/Títulos' FROM DUAL
        UNION ALL SELECT '04', 'Pagamento de Dividendos' FROM DUAL
        UNION ALL SELECT '05', 'Pagamento de Mensalidade Escolar' FROM DUAL
        UNION ALL SELECT '06', 'Pagamento de Salários' FROM DUAL
        UNION ALL SELECT '07', 'Pagamento a Fornecedor/Honorários' FROM DUAL
        UNION ALL SELECT '08', 'Operações de Câmbio/Fundos/Bolsa de Valores' FROM DUAL
        UNION ALL SELECT '09', 'Repasse de Arrecadação/Pagamento de Tributos' FROM DUAL
        UNION ALL SELECT '11', 'DOC/TED para Poupança' FROM DUAL
        UNION ALL SELECT '12', 'DOC/TED para Depósito Judicial' FROM DUAL
        UNION ALL SELECT '99', 'Outros' FROM DUAL) F;
-- Service-type complements of a credit.
CREATE VIEW VELTA_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
SELECT B.CODIGO_BANCO, C.COMP_TIPO_SERVICO, C.DESCRICAO
  FROM (SELECT 41 CODIGO_BANCO FROM DUAL UNION ALL SELECT 637 FROM DUAL UNION ALL SELECT 756 FROM DUAL) B,
       (SELECT '01' COMP_TIPO_SERVICO, 'Crédito em Conta' DESCRICAO FROM DUAL
        UNION ALL SELECT '02', 'Pagamento de Aluguel' FROM DUAL
        UNION ALL SELECT '03', 'Pagamento de Duplicatas e Títulos' FROM DUAL
        UNION ALL SELECT '04', 'Pagamento de Honorários' FROM DUAL
        UNION ALL SELECT '05', 'Pagamento de Fornecedores' FROM DUAL
        UNION ALL SELECT '99', 'Outros' FROM DUAL) C;
-- TED purposes of the Brazilian payments system.
CREATE VIEW VELTA_FIN.V_FINALIDADE_TED_PAGTO AS
SELECT B.CODIGO_BANCO, T.FINALIDADE_TED, T.DESCRICAO
  FROM (SELECT 41 CODIGO_BANCO FROM DUAL UNION ALL SELECT 637 FROM DUAL UNION ALL SELECT 756 FROM DUAL) B,
       (SELECT '00001' FINALIDADE_TED, 'Pagamento de Impostos, Tributos e Taxas' DESCRICAO FROM DUAL
        UNION ALL SELECT '00003' , 'Pagamentos de Dividendos' FROM DUAL
        UNION ALL SELECT '00004', 'Pagamento de Salários' FROM DUAL
        UNION ALL SELECT '00005', 'Pagamento de Fornecedores' FROM DUAL
        UNION ALL SELECT '00007', 'Pagamento de Aluguéis e Taxas de Condomínio' FROM DUAL
        UNION ALL SELECT '00008', 'Pagamento de Duplicatas e Títulos' FROM DUAL
        UNION ALL SELECT '00009', 'Pagamento de Honorários' FROM DUAL
        UNION ALL SELECT '00010', 'Crédito em Conta' FROM DUAL
        UNION ALL SELECT '00100', 'Depósito Judicial' FROM DUAL
        UNION ALL SELECT '99999', 'Outros' FROM DUAL) T;
