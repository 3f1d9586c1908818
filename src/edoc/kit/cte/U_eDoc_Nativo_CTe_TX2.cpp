// The TX2 text of one CT-e: the main record and its groups (documents,
// value components, cargo, vehicles and drivers), the technical-responsible
// hash, the key check and the stored copy; and the checks of the values
// SEFAZ is known to reject, made before a CT-e is sent.

#include <string>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Digest.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

struct Fecha {
    db::Query& q;
    ~Fecha() { q.Close(); }
};

void Abre(db::Query& q, double id_cte) {
    q.Close();
    q.ParamByName("id_cte").SetAsFloat(id_cte);
    q.Open();
}

std::string Texto(db::Query& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : rtl::Trim(f->AsString());
}

}  // namespace

void TF_eDoc_Nativo::gerarTX2CTe(TCTe& rCTe) {
    rCTe.CTe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *rCTe.CTe;
    // hashCSRT: Base64 of the SHA-1 of the CT-e company's CSRT followed by
    // the CT-e's own access key; without a CSRT neither line goes.
    std::string hashCSRT;
    db::Params p;
    p.CreateParam("ID_CTE").SetAsInteger(rCTe.id_cte);
    const auto empresa = framework::FirstRow(
        "SELECT C.CODIGO_EMPRESA, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH\n"
        "  FROM VELTA_FIS.CTE C\n"
        "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.ID_CTE = :ID_CTE",
        p);
    const std::string csrt = empresa && empresa->Field("ENVIA_HASH").AsInteger() == 1
                                 ? CsrtEmpresa(empresa->Field("CODIGO_EMPRESA").AsFloat())
                                 : std::string();
    if (!csrt.empty()) {
        const auto digest = os::Sha1(csrt + rCTe.chave_acesso);
        hashCSRT = rtl::EncodeBase64(
            std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
    }

    Fecha fechaTags{Q_TagsCTe};
    Q_TagsCTe.Close();
    Q_TagsCTe.ParamByName("id_cte").SetAsInteger(rCTe.id_cte);
    if (hashCSRT.empty())
        Q_TagsCTe.ParamByName("hashCSRT").SetValue(rtl::Variant::Null());
    else
        Q_TagsCTe.ParamByName("hashCSRT").SetAsString(hashCSRT);
    Q_TagsCTe.Open();
    rCTe.chave_acesso = Q_TagsCTe.IsEmpty()
                            ? std::string()
                            : rtl::Copy(Q_TagsCTe.FieldByName("ID_3").AsString(), 4, 44);
    if (rtl::Trim(rCTe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    lista.Add("incluirCTe");
    incluirCamposTX2(lista, Q_TagsCTe);
    lista.Add("salvarCTe");

    // One record per row of a group query; `nome` names the record of a row.
    auto grupo = [&](db::Query& q, auto nome) {
        Fecha fecha{q};
        Abre(q, rCTe.id_cte);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string registro = nome(q);
            lista.Add("incluir" + registro);
            incluirCamposTX2(lista, q);
            lista.Add("salvar" + registro);
        }
    };
    auto fixo = [](const char* nome) { return [nome](db::Query&) { return std::string(nome); }; };
    auto observacao = [](const char* nome) {
        return [nome](db::Query& q) {
            return Texto(q, "XCAMPO_89").empty() ? std::string(nome) : std::string("ObsCont");
        };
    };
    grupo(Q_TagsCTeInfNFe, [](db::Query& q) {
        return Texto(q, "MOD_605").empty() ? std::string("InfNFe") : std::string("InfNF");
    });
    grupo(Q_TagsCTeInfOutros, fixo("InfOutros"));
    grupo(Q_TagsCTeCompPrest, fixo("Comp"));
    grupo(Q_TagsCTeCarga, fixo("infQ"));
    grupo(Q_TagsCTeVeiculos, observacao("veic"));
    grupo(Q_TagsCTeMotoristas, observacao("moto"));
    gravarTX2CTe(rCTe);
}

void TF_eDoc_Nativo::gravarTX2CTe(TCTe& rCTe) {
    if (!rCTe.CTe)
        return;
    // The stored copy; a failure here does not stop the sending, but it is
    // shown.
    try {
        db::Params p;
        p.CreateParam("TX2").SetAsMemo(rCTe.CTe->Text());
        p.CreateParam("ID_CTE").SetAsInteger(rCTe.id_cte);
        framework::Execute("UPDATE VELTA_FIS.CTE SET ARQUIVO_TX2 = :TX2 WHERE ID_CTE = :ID_CTE", p);
    } catch (const std::exception& e) {
        exibirLog("Atenção! O TX2 do CTe " + rCTe.chave_acesso +
                      " não foi gravado: " + MensagemErroBanco(e.what()),
                  kCorLogErro);
    }
}

bool TF_eDoc_Nativo::ufValida(const std::string& uf) {
    static const std::string kUFs = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
    if (uf.empty())
        return true;
    const std::string u = rtl::UpperCase(uf);
    if (u.size() != 2)
        return false;
    for (std::size_t i = 0; i + 1 < kUFs.size(); i += 2)
        if (kUFs.compare(i, 2, u) == 0)
            return true;
    return false;
}

bool TF_eDoc_Nativo::validarTagsCTe(const std::string& numero, double id_cte) {
    bool resultado = true;
    auto falha = [&](const std::string& texto) {
        if (resultado)
            exibirLog("", kCorLogErro);
        exibirLog("ERRO TAG CTe " + numero + texto, kCorLogErro);
        resultado = false;
    };
    // The vehicles as they go, in any layout version.
    db::Query veiculos{"Q_ValidaVeiculosCTe"};
    veiculos.SQL().SetText(
        "SELECT PLACA, CAPACIDADE_KG, UF,\n"
        "       CASE WHEN TIPO_PROPRIEDADE_VEICULO = 'T' THEN PROPRIETARIO_UF END UF_PROPRIETARIO\n"
        "  FROM VELTA_FIS.CTE_VEICULO\n"
        " WHERE ID_CTE = :ID_CTE\n"
        " ORDER BY ID_CTE_VEICULO");
    veiculos.ParamByName("ID_CTE").SetAsFloat(id_cte);
    veiculos.Open();
    if (veiculos.IsEmpty())
        exibirLog("ERRO CTE: " + numero + ". É necessário informar um veículo.", kCorLogPadrao);
    for (; !veiculos.Eof(); veiculos.Next()) {
        const std::string placa = veiculos.FieldByName("PLACA").AsString();
        if (rtl::Length(veiculos.FieldByName("CAPACIDADE_KG").AsString()) > 6)
            falha(".O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
        if (!ufValida(rtl::Trim(veiculos.FieldByName("UF").AsString())))
            falha(".O campo UF Placa do Veículo " + placa + " está incorreto.");
        if (!ufValida(rtl::Trim(veiculos.FieldByName("UF_PROPRIETARIO").AsString())))
            falha(".O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
    }
    veiculos.Close();

    Fecha fecha{Q_TagsCTe};
    Q_TagsCTe.Close();
    Q_TagsCTe.ParamByName("id_cte").SetAsFloat(id_cte);
    Q_TagsCTe.ParamByName("hashCSRT").SetAsString("");
    Q_TagsCTe.Open();
    if (Q_TagsCTe.IsEmpty())
        return resultado;
    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    if (!Texto(Q_TagsCTe, "CST_609").empty()) {
        if (Texto(Q_TagsCTe, "VBC_610").empty())
            falha(base);
        if (Texto(Q_TagsCTe, "PICMS_611").empty())
            falha(aliquota);
        if (Texto(Q_TagsCTe, "VICMS_612").empty())
            falha(valor);
    }
    if (!Texto(Q_TagsCTe, "CST_613").empty()) {
        const std::string reducao = Texto(Q_TagsCTe, "PREDBC_614");
        if (reducao.empty() || reducao == "0.00")
            falha(".O campo Alíquota Redução ICMS deverá ser preenchido.");
        if (Texto(Q_TagsCTe, "VBC_615").empty())
            falha(base);
        if (Texto(Q_TagsCTe, "PICMS_616").empty())
            falha(aliquota);
        if (Texto(Q_TagsCTe, "VICMS_617").empty())
            falha(valor);
    }
    if (!Texto(Q_TagsCTe, "CST_619").empty()) {
        if (Texto(Q_TagsCTe, "VBCSTRET_620").empty())
            falha(base);
        if (Texto(Q_TagsCTe, "VICMSSTRET_621").empty())
            falha(valor);
        if (Texto(Q_TagsCTe, "PICMSSTRET_622").empty())
            falha(aliquota);
    }
    return resultado;
}
