// Ravex billed trips (layout "X"): a billed load sent as a trip with one
// delivery per order, its authorised invoices and their items, each
// keeping the provider's id, so that a repeated Envia only looks up what is
// there and sends what is missing; Cancela cancels the trip and clears the
// ids. Each invoice and its items go under their own order's delivery.

#include <nlohmann/json.hpp>

#include "framework/global/Lookups.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// A number of the dataset's text (decimal comma) with its first comma as a
// point.
std::string Ponto(const std::string& texto) {
    // "12,50" becomes "12.50"; a text without a comma, the empty one included, comes back
    // unchanged.
    std::string s = texto;
    const auto virgula = s.find(',');
    if (virgula != std::string::npos)
        s[virgula] = '.';
    return s;
}

// The value is encoded before it goes in, so its characters cannot alter the address, and every
// occurrence of the marker is replaced. An empty value simply removes the marker.
std::string Substitui(std::string endereco, const char* marcador, const std::string& valor) {
    return rtl::StringReplace(endereco, marcador, net::PercentEncode(valor), rtl::rfReplaceAll);
}

}  // namespace

// Turns the abort of a resource that cannot be opened into vErro plus false, so the pass can end
// with a plain return. Other exceptions still go through. The invoice, item, cancel and vehicle
// operations call AbreRecurso directly and let the abort out.
bool TF_IntegracaoMonitoramentoViagens::AbreRecursoSemAbortar(double AIdAPI,
                                                              const std::string& ARecurso) {
    try {
        AbreRecurso(AIdAPI, ARecurso, ARecurso);
        return true;
    } catch (const rtl::EAbort&) {
        vErro = true;
        return false;
    }
}

// ---- the pass -----------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::PassagemViagemFaturada(double AIdAPI) {
    // The datasets are reopened before each stage because every stage stores provider ids that the
    // next one puts into its addresses.
    openQuerys("MonitoramentoRavex");
    // Only a failed call stops here. A trip that is not found also answers true, and the stored id
    // below, not this lookup, decides whether the trip is sent.
    if (!localizarViagemFaturadaIdentificador(AIdAPI, "localizarViagemFaturadaIdentificador"))
        return;
    // Both "0" and an empty id mean the trip was never sent.
    if (Texto(Q_ViagemFaturada, "ID_MONITORAMENTO") == "0" ||
        Texto(Q_ViagemFaturada, "ID_MONITORAMENTO").empty()) {
        if (!enviarViagemFaturada(AIdAPI, "enviarViagemFaturada"))
            return;
    } else {
        exibirLog("Viagem já está integrado com Ravex", kDestaque);
    }
    // enviarViagemFaturada answers true when the provider replied but refused the trip; vErro is
    // then the only sign, and without this test deliveries would be sent without a trip.
    if (vErro)
        return;
    openQuerys("MonitoramentoRavex");
    for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next()) {
        // Also the key under which enviarEntrega stores the new delivery id, so it must be set
        // before the calls below.
        vSequencialPedido = Q_Entregas.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        const std::string pedido = rtl::FloatToStr(vSequencialPedido);
        exibirLog("Localizando Entrega: " + pedido, kPreto);
        if (!localizarEntrega(AIdAPI, "localizarEntrega"))
            return;
        exibirLog("Enviando Entrega", kPreto);
        // The stored id decides, not the lookup just made: a delivery without one is sent.
        if (Q_Entregas.FieldByName("ID_ENTREGA_MONITORAMENTO").IsNull() && !vErro) {
            exibirLog("Entrega do pedido: " + pedido, kPreto);
            if (!enviarEntrega(AIdAPI, "enviarEntregas"))
                return;
        } else {
            exibirLog(vSequencialPedido == 0
                          ? std::string("Entrega já está integrado com Ravex")
                          : "Entrega do pedido: " + pedido + " já está integrado com Ravex",
                      kDestaque);
        }
    }
    // A refused delivery sets vErro without ending the loop, so the stop comes here, before any
    // invoice is sent.
    if (vErro)
        return;
    openQuerys("MonitoramentoRavex");
    exibirLog("Enviando Notas Fiscais", kPreto);
    // The invoices as they stand now; each one read again before it is sent.
    std::vector<double> notas;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
        notas.push_back(Q_NotasFiscais.FieldByName("ID_NOTA_FISCAL").AsFloat());
    for (double nota : notas) {
        // This reopening, and the one inside enviarNotasFiscais, would lose the cursor of a loop
        // over the dataset. That is why the loop runs on copied ids and finds its row with Locate.
        openQuerys("MonitoramentoRavex");
        // An invoice that has left the dataset since the list was taken is skipped, not treated as
        // an error.
        if (!Q_NotasFiscais.Locate("ID_NOTA_FISCAL", nota))
            continue;
        // Selects the items in VerificaItensNota and is the key for storing the invoice's id.
        vSequencialNota = nota;
        const std::string documento = "Nota Fiscal Documento: " + Texto(Q_NotasFiscais, "NUMERO") +
                                      " Série: " + Texto(Q_NotasFiscais, "SERIE");
        // An invoice with an id is not sent again, but its items are still checked, since an
        // earlier run may have stopped between them.
        if (Q_NotasFiscais.FieldByName("ID_MONITORAMENTO_NOTA").IsNull()) {
            exibirLog(documento, kPreto);
            if (!enviarNotasFiscais(AIdAPI, "enviarNotasFiscais"))
                return;
        } else {
            exibirLog(documento + " já está integrado com Ravex", kDestaque);
            exibirLog("Verificando Itens Pendentes de Nota Fiscal Integrada", kPreto);
            // For an invoice already stored, a failed item ends the whole pass, so later invoices
            // wait for the next Envia.
            if (!VerificaItensNota(AIdAPI, false))
                return;
        }
    }
    exibirLog("Notas Fiscal Concluída", kVerde);
}

// Sends the items of invoice vSequencialNota that have no provider id and stops at the first
// failed call. If item 2 of 3 fails, item 1 keeps its id and the next run starts again at 2. False
// is returned only for a failure with novaNota false. Q_NotasFiscais must stand on the same
// invoice, because the item addresses are built from its row.
bool TF_IntegracaoMonitoramentoViagens::VerificaItensNota(double AIdAPI, bool novaNota) {
    Q_ItensNotasFiscais.Close();
    Q_ItensNotasFiscais.ParamByName("ID_NOTA_FISCAL").SetAsFloat(vSequencialNota);
    Q_ItensNotasFiscais.Open();
    for (; !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
        const std::string item = Texto(Q_ItensNotasFiscais, "ID_ITEM_NOTA");
        if (!Q_ItensNotasFiscais.FieldByName("ID_INTEGRACAO_MONITORAMENTO").IsNull()) {
            exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", kDestaque);
            continue;
        }
        // Key for the UPDATE in enviarItensNotasFiscais; it must follow the cursor row by row.
        vSequencialItemNota = Q_ItensNotasFiscais.FieldByName("ID_ITEM_NOTA").AsFloat();
        exibirLog("Item Nota Fiscal: " + item, kPreto);
        if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais"))
            // A new invoice keeps its id: the next Envia sends the rest.
            return novaNota;
    }
    return true;
}

// ---- the operations -------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(
    double AIdApi, const std::string& ARecurso) {
    // Looks the trip up by the load's identifier and stores nothing in the load: a hit only adds a
    // console line and a log record.
    exibirLog("Localizando Viagem Faturada", kPreto);
    if (!AbreRecursoSemAbortar(AIdApi, ARecurso))
        return false;
    const std::string romaneio = Texto(Q_ViagemFaturada, "IDENTIFICADOR");
    ChamadaRavex c{"GET", EnderecoRecurso() + net::PercentEncode(romaneio)};
    c.falha = "Atenção! Falha no Localiza Viagem Faturada - ";
    bool encontrada = false;
    // The callback runs only for a fulfilled request. With Verdadeiro an unfulfilled one can still
    // answer true, so the separate flag tells "not found" from "call failed".
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            encontrada = true;
            exibirLog("Viagem Faturada encontrada", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Localiza Viagem Faturada", r.texto, c.corpo, romaneio,
                               r.status, AIdApi);
        });
    if (!resposta) {
        vErro = true;
        vIdentificador = "Localiza Viagem Faturada Pendente";
    } else if (!encontrada) {
        exibirLog("Viagem Faturada não encontrada", kDestaque);
    }
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(double AIdAPI,
                                                             const std::string& ARecurso) {
    exibirLog("Enviando Viagem Faturada", kPreto);
    if (!AbreRecursoSemAbortar(AIdAPI, ARecurso))
        return false;
    // Both estimates start from one reading of the server clock, so they lie exactly one day
    // apart.
    const rtl::TDateTime agora = DataHoraServidor();
    auto t = [&](const char* campo) { return Texto(Q_ViagemFaturada, campo); };
    nlohmann::ordered_json corpo;
    corpo["identificador"] = t("IDENTIFICADOR");
    const int fuso = integrations::monitoramento::DeslocamentoEmpresa(vCodigoEmpresa, agora);
    corpo["estimativaInicio"] = integrations::monitoramento::DataHoraUtc(agora, fuso);
    // One unit of TDateTime is a day: a start at 14:00 gives an end at 14:00 the next day, both
    // then converted with the same offset.
    corpo["estimativaFim"] = integrations::monitoramento::DataHoraUtc(agora + 1, fuso);
    corpo["temperaturaMinima"] = "0";
    corpo["temperaturaMaxima"] = "0";
    corpo["produto"] = "";
    corpo["observacoes"] = "";
    corpo["tipo"] = "DIS";
    // Weights and values come from the dataset with a decimal comma and need a point for the
    // provider.
    corpo["pesoBrutoTotal"] = Ponto(t("PESOBRUTOTOTAL"));
    corpo["pesoLiquidoTotal"] = Ponto(t("PESOLIQUIDOTOTAL"));
    corpo["valor"] = Ponto(t("VALOR"));
    corpo["numeroOrdemCarregamento"] = "";
    corpo["kmEstimado"] = t("KMESTIMADO");
    corpo["quantidadeCaixas"] = t("QUANTIDADECAIXAS");
    corpo["possuiOrdemEspecial"] = false;
    corpo["divisaoEmpresarial"] = "0";
    corpo["computarIndicador"] = true;
    for (const char* zero : {"origemId", "destinoId", "tabelaFreteId", "motoristaId"})
        corpo[zero] = "0";
    corpo["embarcadorId"] = t("ID_EMBARCADOR_RAVEX");
    corpo["unidadeId"] = t("UNIDADEID");
    // The same carrier id fills both the cooperative and the carrier.
    corpo["cooperativaId"] = t("TRANSPORTADORAID");
    corpo["transportadoraId"] = t("TRANSPORTADORAID");
    corpo["veiculoId"] = t("VEICULOID");
    corpo["viagemPlanejadaId"] = "0";
    corpo["projetoId"] = "0";
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio de Viagem Faturada - ";
    c.cauda = ", verique no console de integração";
    bool enviada = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            enviada = true;
            // Storing the id from "data" is what makes the next Envia skip the trip and lets the
            // deliveries name it in their addresses.
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :ID "
                "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"ID", getCamposJsonString(r.texto, "data")}, {"ROMANEIO", vSequencialRomaneio}});
            exibirLog("Viagem Faturada enviada com sucesso", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Viagem Faturada Concluído",
                               r.texto, c.corpo, "", r.status, AIdAPI);
        });
    // Two failures meet here. No valid answer returns false and names the pending step; a refusal
    // shows the provider's text and returns true, so callers must look at vErro as well.
    if (!resposta || !enviada) {
        vErro = true;
        if (resposta)
            exibirLog(ultimaResposta_, kVermelho);
        else
            vIdentificador = "Envio de Viagem Faturada Pendente";
    }
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(double AIdApi,
                                                         const std::string& ARecurso) {
    // Asks for the current order's delivery under the trip, using the row on which the pass's loop
    // has placed Q_Entregas. Like the trip lookup it stores no id, so a hit does not stop the
    // delivery from being sent when its own id is null.
    if (!AbreRecursoSemAbortar(AIdApi, ARecurso))
        return false;
    std::string endereco = Substitui(EnderecoRecurso(), ":id_viagem_monitoramento",
                                     Texto(Q_ViagemFaturada, "ID_MONITORAMENTO"));
    endereco =
        Substitui(endereco, ":id_integracao_ravex_pedido", Texto(Q_Entregas, "PONTOREFERENCIAID"));
    ChamadaRavex c{"GET", endereco};
    c.falha = "Atenção! Falha no Localiza Entrega - ";
    bool encontrada = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            encontrada = true;
            exibirLog("Entrega encontrada", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Localiza Entrega", r.texto, c.corpo, Chave(), r.status,
                               AIdApi);
        });
    // Only a failed call is an error; a delivery that is not found is the normal case before the
    // first sending.
    if (!resposta) {
        vErro = true;
        vIdentificador = "Localiza Entrega Pendente";
    } else if (!encontrada) {
        exibirLog("Entrega não encontrada", kDestaque);
    }
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(double AIdAPI, const std::string& ARecurso) {
    if (!AbreRecursoSemAbortar(AIdAPI, ARecurso))
        return false;
    auto t = [&](const char* campo) { return Texto(Q_Entregas, campo); };
    nlohmann::ordered_json corpo;
    // The sequence is the row's position in Q_Entregas, 1 for the first, so it follows the query's
    // order and needs the cursor to stay on the row being sent.
    corpo["sequencia"] = std::to_string(Q_Entregas.RecNo());
    corpo["quantidadeEstimadaNotasFiscais"] = "1";
    corpo["latitude"] = t("LATITUDE");
    corpo["longitude"] = t("LONGITUDE");
    // Unknown dates go as JSON null, so the key is present without a value, unlike the empty texts
    // used in the trip.
    corpo["dataEstimadaInicioEntrega"] = nullptr;
    corpo["dataEstimadaFimEntrega"] = nullptr;
    corpo["pesoBruto"] = Ponto(t("PESO_BRUTO"));
    corpo["pesoLiquido"] = Ponto(t("PESO_LIQUIDO"));
    corpo["cubagem"] = 0;
    corpo["tipoCliente"] = t("TIPOCLIENTE");
    corpo["cidade"] = t("CIDADE");
    corpo["bairro"] = t("BAIRRO");
    corpo["pontoReferenciaId"] = t("PONTOREFERENCIAID");
    corpo["agendamentoDataHora"] = nullptr;
    // The trip id must already be in Q_ViagemFaturada, which is why the pass reopens the queries
    // between trip and deliveries.
    ChamadaRavex c{"POST",
                   Substitui(EnderecoRecurso(), ":id_viagem_monitoramento",
                             Texto(Q_ViagemFaturada, "ID_MONITORAMENTO")),
                   corpo.dump()};
    c.falha = "Atenção! Falha no Envio de Entrega - ";
    c.cauda = ", verique no console de integração";
    bool enviada = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            enviada = true;
            // Stored under vSequencialPedido, set by the pass's loop, and not under a key read
            // from the dataset here.
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :ID "
                "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                {{"ID", getCamposJsonString(r.texto, "data")}, {"PEDIDO", vSequencialPedido}});
            exibirLog("Entrega enviada com sucesso", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Entrega Concluído", r.texto,
                               c.corpo, rtl::FloatToStr(vSequencialPedido), r.status, AIdAPI);
        });
    // Same contract as the trip: a refusal sets vErro but returns true, so the loop goes on to the
    // next order and the pass stops before the invoices.
    if (!resposta || !enviada) {
        vErro = true;
        if (resposta)
            exibirLog(ultimaResposta_, kVermelho);
        else
            vIdentificador = "Envio de Entrega Pendente";
    }
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(double AIdAPI,
                                                           const std::string& ARecurso) {
    // Aborts when the resource cannot be opened, which leaves the pass at once instead of
    // returning false.
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    auto t = [&](const char* campo) { return Texto(Q_NotasFiscais, campo); };
    nlohmann::ordered_json corpo;
    corpo["sequencia"] = "1";
    corpo["numero"] = t("NUMERO");
    corpo["serie"] = t("SERIE");
    corpo["tipoOperacao"] = "E";
    corpo["estimativaInicio"] = nullptr;
    corpo["estimativaFim"] = nullptr;
    corpo["pesoBruto"] = Ponto(t("PESOBRUTO"));
    corpo["pesoLiquido"] = Ponto(t("PESOLIQUIDO"));
    corpo["cubagem"] = 0;
    corpo["valor"] = Ponto(t("VALOR"));
    corpo["quantidadeCaixas"] = Ponto(t("QUANTIDADECAIXAS"));
    corpo["observacoes"] = nullptr;
    corpo["numeroOrdem"] = nullptr;
    corpo["ordemEspecial"] = false;
    // The three CTe keys go together or not at all; without a number neither the date nor the
    // value is read.
    if (!t("NUMEROCTE").empty()) {
        corpo["numeroCte"] = t("NUMEROCTE");
        // The issue time is converted with the company's offset, taken from its own date and not
        // from the current one.
        corpo["dataEmissaoCte"] = integrations::monitoramento::DataHoraUtcEmpresa(
            vCodigoEmpresa, Q_NotasFiscais.FieldByName("DATAEMISSAOCTE").AsDateTime());
        corpo["valorCte"] = Ponto(t("VALORCTE"));
    }
    corpo["remetenteId"] = t("REMETENDEID");
    // The box count also serves as the estimated number of items.
    corpo["quantidadeEstimadaItens"] = Ponto(t("QUANTIDADECAIXAS"));
    corpo["gerenteId"] = 0;
    corpo["supervisorId"] = 0;
    corpo["vendedorId"] = 0;
    corpo["numeroPedido"] = t("NUMEROPEDIDO");
    // Under the invoice's own order's delivery.
    std::string endereco =
        Substitui(EnderecoRecurso(), ":id_viagem_monitoramento", t("ID_VIAGEM_MONITORAMENTO"));
    endereco = Substitui(endereco, ":id_entrega_monitoramento", t("NUMEROPEDIDO"));
    ChamadaRavex c{"POST", endereco, corpo.dump()};
    c.falha = "Atenção! Falha no Envio de Notas Fiscais - ";
    c.cauda = ", verique no console de integração";
    c.pendente = "Envio de Notas Fiscais Pendente";
    // With Falha an unfulfilled request already answers false, so no flag is needed here as in the
    // trip and the deliveries.
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        // The invoice's id is stored before its items are tried, so an item failure cannot cause
        // the invoice to be sent twice.
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :ID "
            "WHERE ID_NOTA_FISCAL = :NOTA",
            {{"ID", getCamposJsonString(r.texto, "data")}, {"NOTA", vSequencialNota}});
        exibirLog("Nota Fiscal enviada com sucesso", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Nota Fiscal Concluído", r.texto,
                           c.corpo, rtl::FloatToStr(vSequencialNota), r.status, AIdAPI);
        // The item addresses need the invoice id stored just above, so the queries are read again
        // and the cursor is put back on this invoice; otherwise the items would go out with the
        // old row's values.
        openQuerys("MonitoramentoRavex");
        Q_NotasFiscais.Locate("ID_NOTA_FISCAL", vSequencialNota);
        exibirLog("Enviando Itens da Nota Fiscal", kPreto);
        // The answer is not used: with novaNota true it is true on every return, and items left
        // over are picked up by the next Envia.
        VerificaItensNota(AIdAPI, true);
    });
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(double AIdAPI,
                                                                const std::string& ARecurso) {
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    auto t = [&](const char* campo) { return Texto(Q_ItensNotasFiscais, campo); };
    nlohmann::ordered_json corpo;
    // Position of the item in the query, counted over all items and not only the pending ones: if
    // items 1 and 2 are already stored, the third still goes as 3. The priority repeats it.
    corpo["sequencia"] = std::to_string(Q_ItensNotasFiscais.RecNo());
    corpo["referenciaItem"] = t("REFERENCIAITEM");
    corpo["descricaoItem"] = t("DESCRICAOITEM");
    corpo["unidade"] = t("UNIDADE");
    corpo["valorUnitario"] = Ponto(t("VALORUNITARIO"));
    corpo["quantidade"] = Ponto(t("QUANTIDADE"));
    corpo["pesoBruto"] = Ponto(t("PESOBRUTO"));
    corpo["pesoLiquido"] = Ponto(t("PESOLIQUIDO"));
    corpo["prioridade"] = std::to_string(Q_ItensNotasFiscais.RecNo());
    corpo["validoAte"] = nullptr;
    corpo["dataFabricacao"] = nullptr;
    corpo["produtoId"] = t("PRODUTOID");
    std::string endereco = Substitui(EnderecoRecurso(), ":id_viagem_monitoramento",
                                     Texto(Q_NotasFiscais, "ID_VIAGEM_MONITORAMENTO"));
    endereco =
        Substitui(endereco, ":id_entrega_monitoramento", Texto(Q_NotasFiscais, "NUMEROPEDIDO"));
    // Needs the invoice's own provider id, so an item can be sent only after its invoice was
    // stored and read again.
    endereco = Substitui(endereco, ":id_integracao_monitoramento_nota",
                         Texto(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA"));
    ChamadaRavex c{"POST", endereco, corpo.dump()};
    c.falha = "Atenção! Falha no Envio de Itens da Nota Fiscal - ";
    c.cauda = ", verique no console de integração";
    bool enviado = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            enviado = true;
            // An item with this id is skipped by VerificaItensNota from then on.
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = "
                ":ID WHERE ID_ITEM_NOTA = :ITEM",
                {{"ID", getCamposJsonString(r.texto, "data")}, {"ITEM", vSequencialItemNota}});
            exibirLog("Itens da Nota Fiscal enviado com sucesso...", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Envio Itens da Nota Fiscal Concluído", r.texto,
                               c.corpo, rtl::FloatToStr(vSequencialItemNota), r.status, AIdAPI);
        });
    // A refused item is shown but still answers true and leaves vErro alone, so the items after it
    // are tried and this one stays pending.
    if (resposta && !enviado)
        exibirLog(ultimaResposta_, kVermelho);
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(double AIdAPI,
                                                               const std::string& ARecurso) {
    exibirLog("Cancelando Viagem Faturada", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    // Cancela runs without the Envia pass, so the datasets are opened here; they supply the trip
    // id for the address and the rows whose ids are cleared afterwards.
    openQuerys("MonitoramentoRavex");
    const std::string viagem = Texto(Q_ViagemFaturada, "ID_MONITORAMENTO");
    ChamadaRavex c{"PUT", Substitui(EnderecoRecurso(), ":id_viagem_monitoramento", viagem),
                   "{\"motivoId\":20020}"};
    c.falha = "Atenção! Falha no Cancelamento da Viagem Faturada - ";
    c.cauda = ", verique no console de integração";
    bool cancelada = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            cancelada = true;
            // All clearing is done inside the callback, so a refused cancellation keeps every id
            // and can be repeated. Once cleared, the next Envia finds nothing stored and sends the
            // trip, deliveries, invoices and items as new.
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL "
                "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"ROMANEIO", vSequencialRomaneio}});
            // Walks the rows read before the request; the updates go by order number and do not
            // depend on the provider's reply.
            for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next())
                ExecutaSql(
                    "UPDATE /*PRG#9038*/ VELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = "
                    "NULL WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                    {{"PEDIDO", Q_Entregas.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()}});
            for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
                const double nota = Q_NotasFiscais.FieldByName("ID_NOTA_FISCAL").AsFloat();
                ExecutaSql(
                    "UPDATE /*PRG#9038*/ VELTA_NFE.NOTA_FISCAL SET "
                    "ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = :NOTA",
                    {{"NOTA", nota}});
                // One statement clears all items of the invoice, whether or not they had been
                // sent.
                ExecutaSql(
                    "UPDATE /*PRG#9038*/ VELTA_NFE.ITEM_NOTA SET "
                    "ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = :NOTA",
                    {{"NOTA", nota}});
            }
            exibirLog("Viagem Faturada cancelada com sucesso", kVerde);
            GravaLogIntegracao(ARecurso, 0, "Cancelamento Viagem Faturada Concluído", r.texto,
                               c.corpo, "", r.status, AIdAPI);
        });
    // An unfulfilled answer is shown only when its "success" member reads false; in other cases
    // true is returned without a message from here.
    if (resposta && !cancelada && getCamposJsonString(ultimaResposta_, "success") == "false")
        exibirLog(ultimaResposta_, kVermelho);
    return resposta;
}

// ---- the vehicle pass -----------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(double AIdAPI,
                                                          const std::string& ARecurso) {
    // Expects Q_TipoVeiculo open on the vehicle's type, as OperacaoEnviaCarga leaves it; both the
    // body and the key for the new id come from that row.
    exibirLog("Enviando Tipo Veículo...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    auto t = [&](const char* campo) { return Texto(Q_TipoVeiculo, campo); };
    nlohmann::ordered_json corpo;
    corpo["nome"] = t("NOME");
    corpo["peso"] = t("PESO");
    corpo["cubagem"] = t("CUBAGEM");
    corpo["tara"] = t("TARA");
    corpo["descricao"] = "";
    corpo["ehCavalo"] = false;
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio do Tipo Veículo - ";
    c.pendente = "Envio de Tipo Veículo Pendente";
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        // With the id stored, the next vehicle pass finds it filled and skips this call. The code
        // is turned from text into a number, so "12" binds 12 and an unreadable text binds 0.
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE CODIGO_TIPO_FROTA = :TIPO",
            {{"ID", getCamposJsonString(r.texto, "data")},
             {"TIPO", rtl::StrToFloatDef(t("CODIGO_TIPO"), 0)}});
        exibirLog("Tipo Veículo enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Envio de Tipo Veículo Concluído", r.texto, c.corpo,
                           t("CODIGO_TIPO"), r.status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(double AIdApi,
                                                                const std::string& ARecurso) {
    exibirLog("Localizando Transportadora...", kPreto);
    AbreRecurso(AIdApi, ARecurso, ARecurso);
    // The lookup key is the owner's document, appended to the resource address; the caller makes
    // the call only when it is not empty.
    ChamadaRavex c{"GET", EnderecoRecurso() + net::PercentEncode(Texto(Q_Veiculo, "CNPJ_CPF"))};
    c.falha = "Atenção! Falha na Consulta da Transportadora - ";
    c.pendente = "Consulta de Transportadora Pendente";
    c.abortaDeNovo = true;
    // Cleared before the request so that true can come only from this lookup's callback. The
    // return value is also true when the carrier is not found, so the caller must read the flag.
    vExisteTransportadora = false;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
        vExisteTransportadora = true;
        // The lookup's reply carries the id in "id", whereas the sending operations read theirs
        // from "data".
        const std::string id = getCamposJsonString(r.texto, "id");
        const std::string proprietario = Texto(Q_Veiculo, "CODIGO_PROPRIETARIO");
        // Finding the carrier links it at once: the provider's id is stored on the vehicle's
        // owner, and the owner's code is also the key in the log.
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE CODIGO_PROPRIETARIO = :PROPRIETARIO",
            {{"ID", id}, {"PROPRIETARIO", rtl::StrToFloatDef(proprietario, 0)}});
        exibirLog("Atualização Transportadora enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, id, r.texto, c.corpo, proprietario, r.status, AIdApi);
    });
}

bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(double AIdAPI,
                                                           const std::string& ARecurso) {
    // Only builds the request from the row in Q_Veiculo; sending it and storing the id is left to
    // ChamaVeiculoRavex.
    exibirLog("Enviando Veículo", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    auto t = [&](const char* campo) { return Texto(Q_Veiculo, campo); };
    nlohmann::ordered_json corpo;
    corpo["transportadoraId"] = t("TRANSPORTADORID");
    corpo["tipoVeiculoId"] = t("TIPOVEICULOID");
    corpo["frota"] = t("FROTA");
    corpo["placa"] = t("PLACA");
    corpo["peso"] = Ponto(t("PESO"));
    corpo["cubagem"] = t("CUBAGEM");
    corpo["tara"] = Ponto(t("TARA"));
    corpo["eixos"] = t("TIPO_RODADO");
    corpo["spot"] = false;
    corpo["estrangeiro"] = false;
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio do Veículo - ";
    c.pendente = "Envio de Veículo Pendente";
    return ChamaVeiculoRavex(c, ARecurso, AIdAPI);
}

// Takes the prepared call by reference because it completes it before sending. Q_Veiculo must
// still stand on the vehicle described in the body, since the code under which the id is stored is
// read from it only after the reply.
bool TF_IntegracaoMonitoramentoViagens::ChamaVeiculoRavex(ChamadaRavex& c,
                                                          const std::string& ARecurso,
                                                          double AIdAPI) {
    c.abortaDeNovo = true;
    // A refusal counts as a failure here, so the equipment gets its id only from a fulfilled
    // request.
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        const std::string equipamento = Texto(Q_Veiculo, "CODIGO_EQUIPAMENTO");
        // The stored id comes from the reply's "data" and is also the identifier of the log
        // record, with the equipment code as its key.
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE CODIGO_EQUIPAMENTO = :EQUIPAMENTO",
            {{"ID", id}, {"EQUIPAMENTO", rtl::StrToFloatDef(equipamento, 0)}});
        exibirLog("Veículo enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, id, r.texto, c.corpo, equipamento, r.status, AIdAPI);
    });
}
