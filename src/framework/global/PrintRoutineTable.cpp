/*
 * Records which arguments each exported print routine takes, since an address found by name says
 * nothing about the function's parameters. The table is fixed at compile time and searched by
 * ArgumentosRotinaImpressao, whose answer RoutineOfForm compares with the form the caller is about
 * to use. The table holds names only, not addresses: whether the library really exports a routine
 * is settled separately by EnderecoRotinaExportada, so a name must pass both lookups before it is
 * called.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "framework/global/PrintByName.h"

// The exported print routines and the argument form of each.

namespace {

using A = TArgumentosImpressao;

// Each row is a promise about a function's real signature: the caller casts the address to the
// type its form implies, so a wrong form here passes the check and leads to a call with the wrong
// arguments. Change a row together with the routine's parameters, and add one for each new
// routine, or its name is refused even though it is exported. Spelling must equal the exported
// name exactly; styles vary between rows, so copy a name rather than derive it from its
// neighbours. No row carries NotaEntrada or ConsultaPedido, so a request for either form ends in
// ErroCarregandoDll.
constexpr std::pair<std::string_view, TArgumentosImpressao> kRotinas[] = {
    // Outbound invoices
    {"ex_ImpressaoNotaSaidaGalvorim", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_ortivane", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_ortivanenorte", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_lomberica", A::ReferenciaFormulario},
    {"ex_ImpressaoNotaSaidaLombericaNovo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_zandrovi", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_velunor", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_velunor_continuo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_velunor_crivetta", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_porvenza", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_velunor_sarnelo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_velunor_olvestre", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_camdex", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_tarsilo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_tessadino", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_sorbique", A::ReferenciaFormulario},
    {"ex_ImpressaoNotaSaidaUlmazo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_gravunel", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_vardomelense", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_belgarin", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_aldroveno", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_pirvelo", A::ReferenciaFormulario},
    {"ex_impressao_nota_saida_quessado", A::ReferenciaFormulario},
    // Service invoice
    {"ex_impressao_nota_saida_avulsa_servico_Sondevas", A::FormularioEImpressora},
    // Trade bills
    {"ex_impressao_duplicata_sinclove", A::ReferenciaFormulario},
    {"ex_impressao_duplicata_lomberica", A::ReferenciaFormulario},
    {"ex_impressao_duplicata_vardomelense", A::ReferenciaFormulario},
    {"ex_impressao_duplicata_aldroveno", A::ReferenciaFormulario},
    {"ex_impressao_duplicata_quessado", A::ReferenciaFormulario},
    // Trade bills of the kit console (the address of its instance)
    {"EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE", A::ReferenciaFormulario},
    {"EX_EDOC_IMPRESSAO_DUPLICATA_LOMBERICA", A::ReferenciaFormulario},
    {"EX_IMPRESSAO_DUPLICATA_SINCLOVE", A::ReferenciaFormulario},
    // Bank slips
    {"ex_impressao_boleto_quessado", A::ConsultaBoletoEImpressora},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", A::ConsultaBoletoEImpressora},
    {"ex_imprime_boletos_nota_saida_bradesco", A::ConsultaBoletoEImpressora},
    {"ex_imprime_boletos_nota_saida_credinosp", A::ConsultaBoletoEImpressora},
    {"ex_imprime_boletos_nota_saida_real", A::ConsultaBoletoEImpressora},
    // Standalone invoices
    {"ex_ImpressaoNotaAvulsaGalvorim", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_quorfen", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_zubertal", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_ortivane", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_ortivanenorte", A::DonoEImpressora},
    {"ex_ImpressaoNotaAvulsaSondevasTrivancada", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_sinclove", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_lomberica", A::DonoEImpressora},
    {"ex_ImpressaoNotaAvulsaLombericaNovo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_zandrovi", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor_continuo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor_crivetta", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor_porvenza", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor_sarnelo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_velunor_olvestre", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_camdex", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_tarsilo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_tessadino", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_sorbique", A::DonoEImpressora},
    {"ex_ImpressaoNotaAvulsaUlmazo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_gravunel", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_belgarin", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_flomatika", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_aldroveno", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_pirvelo", A::DonoEImpressora},
    {"ex_impressao_nota_avulsa_quessado", A::DonoEImpressora},
    // Return notes
    {"ex_ImpressaoNotaDevolucaoGalvorim", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_ortivanenorte", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_lomberica", A::DonoEImpressora},
    {"ex_ImpressaoNotaDevolucaoLombericaNovo", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_zandrovi", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor_continuo", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor_crivetta", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor_porvenza", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor_sarnelu", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_velunor_olvestre", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_camdex", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_tarsilo", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_tessadino", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_sorbique", A::DonoEImpressora},
    {"ex_ImpressaoNotaDevolucaoUlmazo", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_gravunel", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_belgarine", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_aldroveno", A::DonoEImpressora},
    {"ex_impressao_nota_devolucao_quessado", A::DonoEImpressora},
    // Sanitary certificates
    {"ex_impressao_certificado_sanitario_ortivane", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_ortivanenorte", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_sinclove", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_vexalo", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_velunor", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_velunor_porvenza", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_velunor_olvestre", A::ReferenciaFormulario},
    {"ex_ImpressaoCertificadoSanitarioVelunorTerzona", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_camdex", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_sorbique", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_kinzora", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_madrovel", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_quessado", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_ternoval", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_avulso_krostevan", A::ReferenciaFormulario},
    {"ex_impressao_certificado_sanitario_wdr_provisoes", A::ReferenciaFormulario},
    // Transit guides
    {"ex_impressao_guia_transito_ortivane", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_sondeva", A::ReferenciaFormulario},
    {"ex_ImpressaoGuiaTransitoVexAlo", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_velunor", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_velunor_porvenza", A::ReferenciaFormulario},
    {"ex_ImpressaoGuiaTransitoVelunorTerzona", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_drusenti", A::ReferenciaFormulario},
    {"ex_impressaoGuiaTransitoFalquero", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_falquero_bentivar", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_terzona", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_madrovel", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_ternoval", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_avulso_krostevan", A::ReferenciaFormulario},
    {"ex_impressao_guia_transito_wdr_provisoes", A::ReferenciaFormulario},
};

}  // namespace

// The answer describes the argument layout, not the kind of document: outbound invoices, trade
// bills, sanitary certificates and transit guides all share ReferenciaFormulario. For example, a
// bank slip name used at the NotaSaida site gives ConsultaBoletoEImpressora here, while the site
// expects ReferenciaFormulario, so RoutineOfForm throws and nothing is called. A trade bill name
// used at that same site gives the expected form and goes through, so the choice of document rests
// on the configured name.
std::optional<TArgumentosImpressao> ArgumentosRotinaImpressao(std::string_view nome) {
    // A plain scan in table order, so rows may be grouped by family and need no sorting. The first
    // match wins, which means that a second row with the same name would have no effect. The array
    // takes its length from the initializer, so a new row is searched without touching this loop.
    for (const auto& [name, form] : kRotinas) {
        // Both sides are string views, so this compares length and characters and needs no
        // terminating null in nome. Case counts: EX_IMPRESSAO_DUPLICATA_SINCLOVE and
        // ex_impressao_duplicata_sinclove are two separate rows, and a spelling that mixes them
        // matches neither. A prefix or a name with a trailing blank does not match either, so
        // callers have to trim beforehand if their source may add blanks.
        if (name == nome)
            return form;
    }
    // Reached for an empty name as well, as no row has one. The empty optional is kept apart from
    // every real form on purpose of the comparison in RoutineOfForm: it is unequal to whatever
    // form the caller passes, so unknown names need no test of their own there.
    return std::nullopt;
}
