// The CT-e TX2 text: the frame of the main record and its groups, the
// technical responsible's hash, the payer's e-mail line, the stored copy,
// the checks before sending and the batch header.

#include "edoc/common/TX2CTe.h"

#include <memory>

#include "edoc/common/TX2NFe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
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
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

namespace {

// Builds the TX2 text of a CT-e and checks its values before sending. gerar computes the hash
// first, opens the main query with it, writes an incluir/salvar record for the main row and for
// the rows of each group, adds the optional e-mail line and stores the finished text. The queries
// are members whose SQL is set once by the constructor; each use closes the query, sets its
// parameters and opens it again, and FechaCTe closes it on every way out. gerar and validarEnvio
// share Q_TagsCTe, so on one object they must not overlap.
constexpr int kCorErroCTe = 255;
constexpr int kCorPadraoCTe = 0;

// Closes the query when the scope ends, also when an exception leaves it. It holds a reference, so
// the query has to outlive it.
struct FechaCTe {
    db::Query& q;
    ~FechaCTe() { q.Close(); }
};

// Closes first so that Open runs the query for the new key instead of going on with the rows of
// the CT-e before.
void AbreCTe(db::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(chave);
    q.Open();
}

// A missing field, a null and mere blanks all give "", so callers test only for emptiness. A
// misspelt field name therefore reads as an empty value and raises nothing.
std::string CampoCTe(db::Query& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : rtl::Trim(f->AsString());
}

// Calling an empty std::function would throw, so a console without a log simply gets no lines.
void Registra(const LogTX2CTe& log, const std::string& texto, int cor) {
    if (log)
        log(texto, cor);
}

}  // namespace

TX2CTe::TX2CTe() {
    montarConsultas();
}

std::string HashCSRTCTe(double id_cte, const std::string& chave) {
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    const auto empresa = framework::FirstRow(
        "SELECT C.CODIGO_EMPRESA, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH\n"
        "  FROM VELTA_FIS.CTE C\n"
        "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.ID_CTE = :ID_CTE",
        p);
    // The LEFT JOIN and NVL give a company without parameters a flag of 0, which ends here like a
    // flag switched off.
    if (!empresa || empresa->Field("ENVIA_HASH").AsInteger() != 1)
        return {};
    const std::string csrt = CsrtEmpresa(empresa->Field("CODIGO_EMPRESA").AsFloat());
    if (csrt.empty())
        return {};
    // The digest's 20 raw bytes are encoded, not their hexadecimal text, which gives 28
    // characters. The order of the two parts matters: CSRT first, then key.
    const auto digest = os::Sha1(csrt + chave);
    return rtl::EncodeBase64(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

void TX2CTe::gerar(TCTe& rCTe, const OpcoesTX2CTe& opcoes) {
    rCTe.CTe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *rCTe.CTe;
    db::Params p;
    p.CreateParam("ID_CTE").SetAsInteger(rCTe.id_cte);
    // The key is read ahead of the main query because the hash is made from it and is itself a
    // parameter of that query. rCTe.chave_acesso serves only when the row is not found.
    const auto linha =
        framework::FirstRow("SELECT CHAVE_ACESSO FROM VELTA_FIS.CTE WHERE ID_CTE = :ID_CTE", p);
    const std::string hashCSRT =
        HashCSRTCTe(rCTe.id_cte, linha ? rtl::Trim(rtl::VarToStr(linha->Field("CHAVE_ACESSO")))
                                       : rCTe.chave_acesso);

    FechaCTe fechaTags{Q_TagsCTe};
    Q_TagsCTe.Close();
    Q_TagsCTe.ParamByName("id_cte").SetAsInteger(rCTe.id_cte);
    // The null makes the main query leave both of its CSRT columns null.
    if (hashCSRT.empty())
        Q_TagsCTe.ParamByName("hashCSRT").SetValue(rtl::Variant::Null());
    else
        Q_TagsCTe.ParamByName("hashCSRT").SetAsString(hashCSRT);
    Q_TagsCTe.Open();
    // ID_3 is "CTe" followed by the key, so the key is the 44 characters from position 4 on. A
    // null key leaves just "CTe", the copy is empty, and the check below raises before a single
    // line is added.
    rCTe.chave_acesso = Q_TagsCTe.IsEmpty()
                            ? std::string()
                            : rtl::Copy(Q_TagsCTe.FieldByName("ID_3").AsString(), 4, 44);
    if (rtl::Trim(rCTe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    lista.Add("incluirCTe");
    CamposTX2(lista, Q_TagsCTe);
    lista.Add("salvarCTe");

    // One record per row of a group query; `nome` names the record of a row.
    auto registro = [&](db::Query& q, const std::string& nome) {
        lista.Add("incluir" + nome);
        CamposTX2(lista, q);
        lista.Add("salvar" + nome);
    };
    // `nome` is called once per row with the cursor on it, so the record's name can depend on the
    // row's fields.
    auto grupo = [&](db::Query& q, auto nome) {
        FechaCTe fecha{q};
        AbreCTe(q, "id_cte", rCTe.id_cte);
        for (q.First(); !q.Eof(); q.Next())
            registro(q, nome(q));
    };
    auto fixo = [](const char* nome) { return [nome](db::Query&) { return std::string(nome); }; };
    auto observacao = [](const char* nome) {
        // In layouts 3.00 and 4.00 the query fills XCAMPO_89 with "PLACA" or "MOTORISTA" and the
        // row becomes an ObsCont record; in older ones it is null and `nome` stands.
        return [nome](db::Query& q) {
            return CampoCTe(q, "XCAMPO_89").empty() ? std::string(nome) : std::string("ObsCont");
        };
    };
    // The query fills MOD_605 for models 1 and 4 only, so those become InfNF and model 55 becomes
    // InfNFe.
    grupo(Q_TagsCTeInfNFe, [](db::Query& q) {
        return CampoCTe(q, "MOD_605").empty() ? std::string("InfNFe") : std::string("InfNF");
    });
    grupo(Q_TagsCTeInfOutros, fixo("InfOutros"));
    grupo(Q_TagsCTeCompPrest, fixo("Comp"));
    grupo(Q_TagsCTeCarga, fixo("infQ"));
    grupo(Q_TagsCTeSeguro, fixo("seg"));
    {
        // The previous documents inside the record of their (first) issuer.
        FechaCTe fecha{Q_CTeDocAnteeriorEmissor};
        AbreCTe(Q_CTeDocAnteeriorEmissor, "id_cte", rCTe.id_cte);
        // Without an issuer row the keys are not written either. The salvar line comes after the
        // nested records, which is what puts them inside.
        if (!Q_CTeDocAnteeriorEmissor.IsEmpty()) {
            lista.Add("incluiremiDocAnt");
            CamposTX2(lista, Q_CTeDocAnteeriorEmissor);
            grupo(Q_CteDocAnterior, fixo("idDocAntEle"));
            lista.Add("salvaremiDocAnt");
        }
    }
    grupo(Q_TagsCTeDocMultimodal, fixo("infCTeMultimodal"));
    {
        FechaCTe fecha{Q_TagsCTeComplemento};
        AbreCTe(Q_TagsCTeComplemento, "id_cte", rCTe.id_cte);
        for (; !Q_TagsCTeComplemento.Eof(); Q_TagsCTeComplemento.Next()) {
            registro(Q_TagsCTeComplemento, "infCTeComp");
            db::Field& complemento = Q_TagsCTeComplemento.FieldByName("ID_CTE_COMPLEMENTO");
            // The row that only repeats the CT-e's own complemented key has a null
            // ID_CTE_COMPLEMENTO: it gets its record but has no components to look up.
            if (complemento.IsNull() || complemento.AsFloat() <= 0)
                continue;
            FechaCTe fechaComp{Q_TagsCTeComplementoCompPrest};
            AbreCTe(Q_TagsCTeComplementoCompPrest, "id_cte_complemento", complemento.AsFloat());
            for (; !Q_TagsCTeComplementoCompPrest.Eof(); Q_TagsCTeComplementoCompPrest.Next())
                registro(Q_TagsCTeComplementoCompPrest, "compComp");
        }
    }
    grupo(Q_TagsCTeValePedagio, fixo("valePed"));
    grupo(Q_TagsCTeVeiculos, observacao("veic"));
    grupo(Q_TagsCTeMotoristas, observacao("moto"));
    // Has to come before the text is stored, or the stored copy would lack this line.
    if (opcoes.emailDestinatario)
        incluirEmailDestinatario(rCTe, opcoes.log);
    GravarTX2CTe(rCTe, opcoes.log);
}

void TX2CTe::incluirEmailDestinatario(TCTe& rCTe, const LogTX2CTe& log) {
    FechaCTe fecha{Q_EnvEmail};
    AbreCTe(Q_EnvEmail, "id_cte", rCTe.id_cte);
    std::string emails;
    // Several e-mails are joined with commas. A party without one still comes as a row, with EMAIL
    // null, thanks to the query's outer join; that row leads to the log lines.
    for (; !Q_EnvEmail.Eof(); Q_EnvEmail.Next()) {
        const std::string email = CampoCTe(Q_EnvEmail, "EMAIL");
        const std::string papel = CampoCTe(Q_EnvEmail, "PAPEL");
        if (email.empty()) {
            Registra(log, "Email não enviado ao " + papel, kCorErroCTe);
            Registra(log,
                     "Informe o email do tipo Faturamento no cadastro de Entidade - Aba "
                     "\"Email\"",
                     kCorErroCTe);
            Registra(log,
                     papel + ": " + CampoCTe(Q_EnvEmail, "ID_ENTIDADE") + " - " +
                         CampoCTe(Q_EnvEmail, "NOME"),
                     kCorErroCTe);
            continue;
        }
        if (!emails.empty())
            emails += ",";
        emails += email;
    }
    rCTe.CTe->Add("emaildestinatario=" + emails);
}

void GravarTX2CTe(const TCTe& rCTe, const LogTX2CTe& log) {
    if (!rCTe.CTe)
        return;
    // Every build's text is kept; a failure to keep it does not stop the
    // sending, but it is shown.
    try {
        db::Params p;
        p.CreateParam("TX2").SetAsMemo(rCTe.CTe->Text());
        p.CreateParam("ID_CTE").SetAsInteger(rCTe.id_cte);
        framework::Execute("UPDATE VELTA_FIS.CTE SET ARQUIVO_TX2 = :TX2 WHERE ID_CTE = :ID_CTE", p);
    } catch (const std::exception& e) {
        Registra(log,
                 "Atenção! O TX2 do CTe " + rCTe.chave_acesso +
                     " não foi gravado: " + MensagemErroBanco(e.what()),
                 kCorErroCTe);
    }
}

double GerarNumeroLoteCTe(rtl::TStringList& lista, const std::string& versaoCTeModal) {
    const double numero = ProximoValorSequencia("VELTA_FIS.SQ_CTE_NUMERO_LOTE");
    if (rtl::Trim(versaoCTeModal) != "4.00") {
        lista.Add("incluirenviCTe");
        lista.Add("idLote=" + rtl::WholeNumberText(numero));
        lista.Add("versao=" + versaoCTeModal);
        lista.Add("salvarenviCTe");
    }
    return numero;
}

bool UFValidaCTe(const std::string& uf) {
    static const std::string kUFs = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
    if (uf.empty())
        return true;
    const std::string u = rtl::UpperCase(uf);
    if (u.size() != 2)
        return false;
    // Steps by two so that only whole codes match: "MG" is found at position 2, while "PM", made
    // of the end of "SP" and the start of "MG", is not.
    for (std::size_t i = 0; i + 1 < kUFs.size(); i += 2)
        if (kUFs.compare(i, 2, u) == 0)
            return true;
    return false;
}

bool TX2CTe::validarEnvio(const std::string& numero, double id_cte, const LogTX2CTe& log) {
    bool resultado = true;
    // Holds `resultado` by reference: the first failure puts an empty line before its text, later
    // ones add only their own.
    auto falha = [&](const std::string& texto) {
        if (resultado)
            Registra(log, "", kCorErroCTe);
        Registra(log, "ERRO TAG CTe " + numero + texto, kCorErroCTe);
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
        Registra(log, "ERRO CTE: " + numero + ". É necessário informar um veículo.", kCorPadraoCTe);
    for (; !veiculos.Eof(); veiculos.Next()) {
        const std::string placa = veiculos.FieldByName("PLACA").AsString();
        // Counts characters, not kilos: "999999" passes and "1000000" does not.
        if (rtl::Length(veiculos.FieldByName("CAPACIDADE_KG").AsString()) > 6)
            falha(".O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
        if (!UFValidaCTe(rtl::Trim(veiculos.FieldByName("UF").AsString())))
            falha(".O campo UF Placa do Veículo " + placa + " está incorreto.");
        // The SELECT gives the owner's state only for ownership 'T'; for the others it is null,
        // and an empty code counts as valid.
        if (!UFValidaCTe(rtl::Trim(veiculos.FieldByName("UF_PROPRIETARIO").AsString())))
            falha(".O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
    }
    veiculos.Close();

    FechaCTe fecha{Q_TagsCTe};
    Q_TagsCTe.Close();
    Q_TagsCTe.ParamByName("id_cte").SetAsFloat(id_cte);
    // None of the fields checked below depends on the hash.
    Q_TagsCTe.ParamByName("hashCSRT").SetAsString("");
    Q_TagsCTe.Open();
    if (Q_TagsCTe.IsEmpty())
        return resultado;
    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    // A zero amount is written by the query as "0.00" and so passes; only a missing one is
    // reported.
    auto exige = [&](const char* campo, const std::string& texto) {
        if (CampoCTe(Q_TagsCTe, campo).empty())
            falha(texto);
    };
    // Each CST column is filled for its own tax code alone, so at most one of the three blocks
    // below applies to a CT-e.
    if (!CampoCTe(Q_TagsCTe, "CST_609").empty()) {
        exige("VBC_610", base);
        exige("PICMS_611", aliquota);
        exige("VICMS_612", valor);
    }
    if (!CampoCTe(Q_TagsCTe, "CST_613").empty()) {
        // Here a zero is refused as well, and "0.00" is exactly how the main query writes it.
        const std::string reducao = CampoCTe(Q_TagsCTe, "PREDBC_614");
        if (reducao.empty() || reducao == "0.00")
            falha(".O campo Alíquota Redução ICMS deverá ser preenchido.");
        exige("VBC_615", base);
        exige("PICMS_616", aliquota);
        exige("VICMS_617", valor);
    }
    if (!CampoCTe(Q_TagsCTe, "CST_619").empty()) {
        exige("VBCSTRET_620", base);
        exige("VICMSSTRET_621", valor);
        exige("PICMSSTRET_622", aliquota);
    }
    return resultado;
}
