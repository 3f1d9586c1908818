/*
 * Writes one integration log row by assembling a PL/SQL block whose fragments depend on the
 * options filled in. Parameters are created first and the text is built afterwards under the same
 * conditions, so each optional fragment and its parameter must be changed together. Inside the
 * block the order is fixed: resource, log id, earlier pending rows, the new row, then the
 * resource's pointer and summary.
 */
#include "integrations/IntegracaoLog.h"

#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"

namespace velta::integrations {

// Cuts only where a new character starts, so no multi-byte character is split: "ação" with limit 2
// stops at byte 3 and returns "aç".
std::string PrimeirosCaracteres(const std::string& texto, std::size_t limite) {
    if (limite == 0)
        return texto;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A byte that does not continue a character starts one.
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (caracteres == limite)
                return texto.substr(0, i);
            ++caracteres;
        }
    }
    return texto;
}

void GravaLinhaLogIntegracao(db::Database& base, const LinhaLogIntegracao& linha) {
    // Taken once, so the row's timestamp and the resource's pointer show the same moment.
    const rtl::TDateTime agora = rtl::Now();
    db::Params p;
    const bool conhecido = linha.idRecurso.has_value();
    // A known resource id makes name, API and service irrelevant; they are not bound, because the
    // block then has no placeholder for them.
    if (conhecido) {
        p.CreateParam("id_integracao_recurso").SetAsFloat(*linha.idRecurso);
    } else {
        p.CreateParam("nome_recurso").SetAsString(linha.nomeRecurso);
        if (linha.idApi)
            p.CreateParam("id_integracao_api").SetAsFloat(*linha.idApi);
        else
            p.CreateParam("servico").SetAsString(rtl::AnsiUpperCase(linha.servico));
    }
    if (linha.idLog)
        p.CreateParam("id_integracao_log").SetAsFloat(*linha.idLog);
    p.CreateParam("timestamp_log").SetAsDateTime(agora);
    p.CreateParam("identificador").SetAsString(linha.identificador);
    p.CreateParam("chave").SetAsString(linha.chave);
    p.CreateParam("situacao").SetAsString(linha.situacao);
    p.CreateParam("json_envio").SetAsMemo(linha.jsonEnvio);
    std::string retorno = PrimeirosCaracteres(linha.jsonRetorno, linha.limiteTexto);
    // The message is most often the reply itself: cut once.
    std::string mensagem = linha.mensagemRetorno == linha.jsonRetorno
                               ? retorno
                               : PrimeirosCaracteres(linha.mensagemRetorno, linha.limiteTexto);
    // retorno is moved away here, so mensagem, which may be a copy of it, has to be built before
    // this line.
    p.CreateParam("json_retorno").SetAsMemo(std::move(retorno));
    p.CreateParam("mensagem_retorno").SetAsMemo(std::move(mensagem));
    p.CreateParam("resolve_integracao").SetAsInteger(linha.pendente);
    const bool ponteiro = linha.atualizaPonteiro;
    const bool resumo = !linha.resumo.empty();
    if (ponteiro)
        p.CreateParam("ponteiro").SetAsString(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", agora));
    if (resumo)
        p.CreateParam("resumo").SetAsString(linha.resumo);

    // The block is made of fixed fragments only; every value is bound.
    std::string sql =
        "declare\n"
        "  v_recurso number;\n"
        "  v_log number;\n"
        "  v_resolvidas number;\n"
        "begin\n"
        "  v_resolvidas := 0;\n";
    // The aggregate min() yields null when nothing matches, where a plain select into would raise
    // an error. With v_recurso null the rest of the block is skipped. If several resources match,
    // the lowest id is used.
    if (conhecido)
        sql += "  v_recurso := :id_integracao_recurso;\n";
    else
        sql += std::string(
                   "  select min(id_integracao_recurso) into v_recurso\n"
                   "    from velta_mat.integracao_recurso\n"
                   "   where upper(nome_recurso) = upper(:nome_recurso)\n") +
               (linha.idApi ? "     and id_integracao_api = :id_integracao_api;\n"
                            : "     and instr(upper(stored_procedure), :servico) > 0;\n");
    sql += "  if v_recurso is not null then\n";
    // The id is needed before the insert, because the update of earlier rows stores it as the row
    // that resolved them.
    sql += linha.idLog ? "    v_log := :id_integracao_log;\n"
                       : "    select velta_mat.sq_integracao_log.nextval into v_log from dual;\n";
    // Runs before the insert and looks only at lower ids, so the new row never resolves itself.
    // sql%rowcount must be read straight after the update, before another statement replaces it.
    if (linha.resolvePendentes)
        sql +=
            "    update velta_mat.integracao_log\n"
            "       set id_resolve_integracao = v_log, resolve_integracao = 0\n"
            "     where id_integracao_recurso = v_recurso\n"
            "       and id_integracao_log     < v_log\n"
            "       and identificador         = :identificador\n"
            "       and resolve_integracao    = 1\n"
            "       and chave                 = :chave;\n"
            "    v_resolvidas := sql%rowcount;\n";
    sql +=
        "    insert into velta_mat.integracao_log\n"
        "      (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,\n"
        "       situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "    values\n"
        "      (v_log, v_recurso, :timestamp_log, :identificador, :chave,\n"
        "       :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao);\n";
    if (ponteiro || resumo) {
        // v_resolvidas starts at 0, so without resolvePendentes the resource is updated whenever a
        // pointer or summary was given. If two pending rows were just resolved, it stays as it
        // was.
        sql += "    if v_resolvidas = 0 then\n      update velta_mat.integracao_recurso\n";
        // Three variants, so the set clause names only parameters that were created above.
        if (ponteiro && resumo)
            sql += "         set ponteiro_integracao = :ponteiro, ultima_mensagem = :resumo\n";
        else if (ponteiro)
            sql += "         set ponteiro_integracao = :ponteiro\n";
        else
            sql += "         set ultima_mensagem = :resumo\n";
        sql += "       where id_integracao_recurso = v_recurso;\n    end if;\n";
    }
    sql += "  end if;\nend;\n";
    base.RunAutonomous(sql, p);
}

}  // namespace velta::integrations
