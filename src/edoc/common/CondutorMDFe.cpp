// The driver inclusion of both consoles' MDF-e pages.

#include "edoc/common/CondutorMDFe.h"

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

const char* const kDataHoraEventoMDFeEmitente =
    "REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') ||\n"
    "       NVL((SELECT MAX(E.FUSO_HORARIO) FROM VELTA_MAT.ESTADO E\n"
    "             WHERE E.UF = M.EMITENTE_UF), '-03:00') DATA_HORA_EVENTO";

namespace {

constexpr int kCorErroCondutor = 255;
constexpr int kCorSucessoCondutor = 32768;

std::string TextoCondutor(const framework::Row& r, const char* campo) {
    return rtl::VarToStr(r.Field(campo));
}

}  // namespace

bool PesquisarCondutorMDFe(std::string& codigo) {
    // The search lists literal SQL without any typed text: the driver
    // function comes from the configuration row.
    const std::string sql =
        "SELECT /*9040*/ f.codigo_funcionario \"Código\", e.cpf_cnpj \"CPF\", f.nome \"Nome\"\n"
        "  FROM VELTA_RH.FUNCIONARIO f\n"
        "  JOIN VELTA_VEN.ENTIDADE e ON e.id_entidade = f.id_entidade\n"
        " WHERE f.codigo_funcao = (SELECT MAX(c.codigo_funcao_motorista) FROM VELTA.CONFIG_VELTA "
        "c)\n"
        " ORDER BY f.codigo_funcionario";
    Owned<TF_PesquisaGlobal5> pesquisa(Create<TF_PesquisaGlobal5>(nullptr));
    const rtl::Variant escolhido = pesquisa->Open(sql, 1, 3, 0, pgStyle::pgWordSearch, "");
    if (escolhido.IsNullOrEmpty())
        return false;
    codigo = rtl::VarToStr(escolhido);
    return !rtl::Trim(codigo).empty();
}

std::optional<CondutorMDFe> LerCondutorMDFe(const std::string& codigo) {
    db::Params c;
    c.CreateParam("CODIGO").SetAsFloat(rtl::StrToFloatDef(codigo, -1));
    const auto linha = FirstRow(SqlLines({"SELECT /*9040*/ E.ID_ENTIDADE, E.CPF_CNPJ, F.NOME",
                                          "  FROM VELTA_RH.FUNCIONARIO F",
                                          "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
                                          "F.ID_ENTIDADE",
                                          " WHERE F.CODIGO_FUNCIONARIO = :CODIGO"}),
                                c);
    if (!linha)
        return std::nullopt;
    return CondutorMDFe{linha->Field("ID_ENTIDADE").AsFloat(), TextoCondutor(*linha, "NOME"),
                        TextoCondutor(*linha, "CPF_CNPJ")};
}

void GravarCondutorMDFe(const CondutorMDFe& condutor, double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    p.CreateParam("ID_ENTIDADE").SetAsFloat(condutor.id_entidade);
    p.CreateParam("NOME").SetAsString(condutor.nome);
    p.CreateParam("CPF").SetAsString(condutor.cpf);
    try {
        framework::Execute(SqlLines({"INSERT INTO VELTA_FIS.MDFE_MOTORISTA",
                                     "  (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)",
                                     "VALUES (VELTA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, "
                                     ":ID_ENTIDADE, :NOME, :CPF)"}),
                           p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao gravar o condutor da MDFe\r" + std::string(e.what()));
    }
}

void IncluirCondutorMDFes(const InclusaoCondutorMDFe& inclusao, const std::string& codigo,
                          const std::vector<double>& ids) {
    const auto condutor = LerCondutorMDFe(codigo);
    inclusao.log("Configurando a Inserção do Condutor...", 0);
    if (!condutor) {
        // Without the employee there is nobody to include.
        inclusao.log("Condutor " + codigo + "não localizado...", kCorErroCondutor);
        return;
    }
    db::Database& base = framework::DataBase();
    for (double id : ids) {
        db::Params p;
        p.CreateParam("ID_MDFE").SetAsFloat(id);
        const auto m = FirstRow(
            SqlLines({"SELECT /*9040*/ M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO,",
                      "       " + inclusao.dataHoraEvento, "  FROM VELTA_FIS.MDFE M",
                      " WHERE M.ID_MDFE = :ID_MDFE"}),
            p);
        if (!m || TextoCondutor(*m, "SITUACAO_MDFE") != "A") {
            MessageDlg(
                "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                "\"Autorizada\"!",
                MsgDlgType::mtWarning, mbOK);
            inclusao.limparLog();
            return;
        }
        try {
            inclusao.log("Configurando a Inserção do Condutor...", 0);
            if (!base.InTransaction())
                base.StartTransaction();
            inclusao.log("Carregando dados Condutor...", 0);
            inclusao.log("Recebendo Retorno...", 0);
            const std::string retorno =
                inclusao.servidor.post("mdfe", "inccond",
                                       {{"ChaveNota", TextoCondutor(*m, "CHAVE_ACESSO")},
                                        {"DHEvento", TextoCondutor(*m, "DATA_HORA_EVENTO")},
                                        {"NumProtocolo", TextoCondutor(*m, "NUMERO_PROTOCOLO")},
                                        {"SequenciaEvento", "1"},
                                        {"Documento", "ICO"},
                                        {"NomeCondutor", condutor->nome},
                                        {"CPFCondutor", condutor->cpf}});
            inclusao.servidor.validaException(retorno);
            GravarCondutorMDFe(*condutor, id);
            if (base.InTransaction())
                base.Commit();
            inclusao.log("", kCorSucessoCondutor);
            inclusao.log("Condutor " + condutor->nome + " incluído na MDFe.", kCorSucessoCondutor);
        } catch (const std::exception& e) {
            const std::string texto = e.what();
            if (!inclusao.caixaErro.empty())
                MessageDlg(inclusao.caixaErro, MsgDlgType::mtError, mbOK);
            if (base.InTransaction())
                base.Rollback();
            throw rtl::Exception(texto);
        }
    }
}
