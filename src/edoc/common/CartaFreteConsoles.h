#pragma once

// The freight-letter print flow both electronic-document consoles share: the
// selected CT-e split into letters printed for the first time (key 6) and
// letters printed before (key 5), the first prints recorded, the controlled
// reprint (second-copy right, the "Sem Valor" draft) of the others.
//
// A letter's print row (VELTA_FIS.CTE_CARTA_FRETE_EMISSAO) is written in the
// transaction of the job that prints it, kept only once that job was handed
// to the print queue: a preview or a job that fails records nothing.

class TCartaFrete;
namespace velta::db {
class Query;
}

// The letters of the selected CT-e (`selecao`, already taken by the
// console): an empty selection warns and aborts; a CT-e in normal emission
// that is not authorised is warned and skipped; new letters printed (or
// previewed) and recorded, letters printed before through the reprint.
void ImprimirCartasFrete(TCartaFrete& carta, velta::db::Query& selecao, bool p_imprimir);
// The reprint of the letters of carta.Q_CartaFreteImpressa.
void ReimprimirCartasFrete(TCartaFrete& carta, bool p_imprimir);
// One print row of the letter, with its own sequence number, the database
// user and date.
void RegistrarEmissaoCartaFrete(double sequencial_carta_frete);
// The inbound note of each letter of carta's two lists printed for real
// (it has a print row) that has none yet, by the database package, once per
// letter.
void GerarNotasEntradaCartasFrete(TCartaFrete& carta);
