-- The received-document register of the demo company: NF-e its supplier
-- Agropecuária Três Rios issued to it (the SEFAZ simulator of scripts/run
-- issues 5201 to 5205 signed with the supplier's own certificate and cancels
-- 5206) and CT-e of the carrier Transportes Serra Azul (authorised at the
-- simulator), in every state of the tab's legend: pending, manifested,
-- confirmed, not recognised, XML downloaded, cancelled, imported by hand and
-- set aside. All are issued today, so the tab lists them when it opens.
INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, NSU, CHAVE, HANDLE,
  DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE,
  CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, WEBSERVICE_RETORNO, DATA_HORA_CRIACAO,
  ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO, ORIGEM_XML)
VALUES (55500, 1, 55500, '35261261585865000151550010000052011300052017', '55500', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5201, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55501, 1, 55501, '35261261585865000151550010000052021300052022', '55501', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5202, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'S', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55502, 1, 55502, '35261261585865000151550010000052031300052038', '55502', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5203, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'S', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55503, 1, 55503, '35261261585865000151550010000052041300052043', '55503', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5204, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'S', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55504, 1, 55504, '35261261585865000151550010000052051300052059', '55504', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5205, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'S', 'S', 'S', 'XML Completo', SYSDATE, 'N', 'N', 0, 'A'),
       (55505, 1, 55505, '35261261585865000151550010000052061300052064', '55505', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5206, 'CANCELADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55506, 1, 99999, '35261261585865000151550010000052081300052085', '99999', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5208, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'N', 'S', 'S', 'Importaçao Manual', SYSDATE, 'N', 'N', 0, 'M'),
       (55507, 1, 55507, '35261244555666000181570010000555011000555015', '55507', TRUNC(SYSDATE) + 10 / 24,
        'CTE', '1', 55501, 'AUTORIZADA', 650.00, '44555666000181', 'TRANSPORTES SERRA AZUL LTDA',
        'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55508, 1, 55508, '35261244555666000181570010000555021000555020', '55508', TRUNC(SYSDATE) + 10 / 24,
        'CTE', '1', 55502, 'AUTORIZADA', 480.00, '44555666000181', 'TRANSPORTES SERRA AZUL LTDA',
        'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A'),
       (55509, 1, 55509, '35261261585865000151550010000052091300052090', '55509', TRUNC(SYSDATE) + 9 / 24,
        'NFE', '1', 5209, 'AUTORIZADA', 1000.00, '61585865000151', 'AGROPECUARIA TRES RIOS LTDA',
        'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 1, 'A');
INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO,
  JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO, CODIGO_EMPRESA)
VALUES (55500, '35261261585865000151550010000052021300052022', TRUNC(SYSDATE) + 11 / 24, '2', NULL,
        'VELTA', '<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135260000055500</nProt></infEvento></retEvento></retEnvEvento>', 1),
       (55501, '35261261585865000151550010000052031300052038', TRUNC(SYSDATE) + 11 / 24, '2', NULL,
        'VELTA', '<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135260000055501</nProt></infEvento></retEvento></retEnvEvento>', 1),
       (55502, '35261261585865000151550010000052031300052038', TRUNC(SYSDATE) + 12 / 24, '1', NULL,
        'VELTA', '<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135260000055502</nProt></infEvento></retEvento></retEnvEvento>', 1),
       (55503, '35261261585865000151550010000052041300052043', TRUNC(SYSDATE) + 11 / 24, '3', NULL,
        'VELTA', '<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135260000055503</nProt></infEvento></retEvento></retEnvEvento>', 1),
       (55504, '35261261585865000151550010000052051300052059', TRUNC(SYSDATE) + 11 / 24, '2', NULL,
        'VELTA', '<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135260000055504</nProt></infEvento></retEvento></retEnvEvento>', 1);
