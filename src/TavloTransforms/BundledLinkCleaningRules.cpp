// The built-in link-cleaning rules. Tracking parameters that any site may carry come first; then,
// site by site, the parameters that only matter there; then the redirect links whose target sits
// in a query parameter.
#include "TavloTransforms/LinkCleaningRules.h"

namespace tavlo {

namespace {

// Parameters of analytics, advertising and mailing tools, removed on every host.
constexpr std::string_view everywhere[] = {
    "utm_*",
    "mtm_*",
    "pk_*",
    "piwik_*",
    "matomo_*",
    "hsa_*",
    "itm_*",
    "stm_*",
    "_ga",
    "_gl",
    "_gac",
    "gad_source",
    "gad_campaignid",
    "gclid",
    "gclsrc",
    "dclid",
    "gbraid",
    "wbraid",
    "srsltid",
    "fbclid",
    "msclkid",
    "yclid",
    "ttclid",
    "twclid",
    "li_fat_id",
    "epik",
    "rdt_cid",
    "ScCid",
    "irclickid",
    "mibextid",
    "igshid",
    "igsh",
    "_openstat",
    "zanpid",
    "ef_id",
    "s_kwcid",
    "obOrigUrl",
    "dicbo",
    "mc_cid",
    "mc_eid",
    "_hsenc",
    "_hsmi",
    "__hssc",
    "__hstc",
    "__hsfp",
    "hsCtaTracking",
    "mkt_tok",
    "_kx",
    "__s",
    "ck_subscriber_id",
    "vero_id",
    "vero_conv",
    "oly_anon_id",
    "oly_enc_id",
    "rb_clickid",
    "s_cid",
    "ml_subscriber",
    "ml_subscriber_hash",
    "wickedid",
    "elqTrackId",
    "elqTrack",
    "elqaid",
    "elqat",
    "trk_contact",
    "trk_msg",
    "trk_module",
    "trk_sid",
    "_bta_tid",
    "_bta_c",
    "sb_referer_host",
    "ss_source",
    "ss_campaign_id",
    "ss_campaign_name",
    "ss_email_id",
    "spMailingID",
    "spUserID",
    "spJobID",
    "spReportId",
    "ncid",
    "sr_share",
    "wt_mc",
    "WT.mc_id",
    "WT.mc_ev",
};

// The parameters one site (or a family of its hosts) adds for tracking or sharing, with its hosts.
struct SiteParameters {
    std::string_view hosts; // host globs joined by "|"
    std::initializer_list<std::string_view> names;
};

const SiteParameters sites[] = {
    // Video and music streaming services.
    {"youtube.com|youtu.be|music.youtube.com|open.spotify.com|soundcloud.com", {"si"}},
    // Video site and its short-link host.
    {"youtube.com|youtu.be", {"feature"}},
    // Video site.
    {"youtube.com", {"pp"}},
    // Music streaming service.
    {"open.spotify.com", {"context", "nd"}},
    // Music store.
    {"music.apple.com", {"ls", "app"}},
    // Music and podcast stores.
    {"music.apple.com|podcasts.apple.com", {"uo"}},
    // Short-message network under two domains.
    {"twitter.com|x.com", {"s", "t", "ref_src", "ref_url"}},
    // Social network.
    {"facebook.com", {"__tn__", "__cft__*", "__xts__*", "ref", "rdid", "share_url", "sfnsn", "mibextid"}},
    // Photo-sharing network and text-post network.
    {"instagram.com|threads.net|threads.com", {"igsh"}},
    // Photo-sharing network.
    {"instagram.com", {"img_index"}},
    // Professional network.
    {"linkedin.com",
     {"trk", "trkEmail", "trackingId", "lipi", "midToken", "midSig", "eid", "otpToken", "refId", "rcm", "originalSubdomain"}},
    // Discussion forum.
    {"reddit.com",
     {"share_id", "ref", "ref_source", "ref_campaign", "rdt", "correlation_id", "$deep_link", "$3p", "_branch_match_id",
      "_branch_referrer"}},
    // Short-video network.
    {"tiktok.com",
     {"_r", "_t", "is_from_webapp", "sender_device", "is_copy_url", "web_id", "share_app_id", "share_link_id", "u_code", "preview_pb",
      "timestamp", "user_id", "tt_from", "source"}},
    // Image bookmarking site.
    {"pinterest.*", {"invite_code", "sender", "sfo"}},
    // Messaging app.
    {"t.me", {"share"}},
    // Online shop.
    {"amazon.*",
     {"ref",          "ref_",      "pd_rd_*", "pf_rd_*", "_encoding", "psc",    "content-id",   "crid",      "sprefix",       "qid",
      "sr",           "dib",       "dib_tag", "dchild",  "keywords",  "/ref=*", "linkCode",     "linkId",    "camp",          "creative",
      "creativeASIN", "ascsubtag", "smid",    "spLa",    "sp_csd",    "th",     "social_share", "starsLeft", "skipTwisterOG", "ie"}},
    // Search engine.
    {"google.*", {"ved",    "ei",       "sca_esv", "sca_upv", "sxsrf", "gs_lcrp", "gs_lp", "gs_lcp", "gs_ssp", "oq",
                  "aqs",    "sourceid", "rlz",     "sclient", "uact",  "iflsig",  "bih",   "biw",    "dpr",    "ie",
                  "client", "sa",       "usg",     "cshid",   "fbs",   "stick",   "entry", "g_ep",   "g_st"}},
    // Newspaper.
    {"nytimes.com", {"smid", "cmpid", "referringSource", "sgrp"}},
    // Encyclopedia and dictionary sites.
    {"wikipedia.org|wikimedia.org|wiktionary.org", {"wprov"}},
    // Text-post network under two domains.
    {"threads.net|threads.com", {"xmt"}},
    // Auction site.
    {"ebay.*", {"_trkparms", "_trksid", "_from", "hash", "amdata"}},
    // Online marketplace.
    {"aliexpress.*", {"spm", "scm", "pvid", "algo_*", "aff_*", "gatewayAdapt", "_randl_*"}},
    // Handmade-goods marketplace.
    {"etsy.com", {"click_key", "click_sum", "ga_*", "ref", "frs", "sts", "dd_referrer"}},
    // Retail chain.
    {"walmart.com", {"athbdg", "from"}},
    // Travel booking site.
    {"booking.com", {"aid", "label", "sid"}},
    // Blogging platform.
    {"medium.com", {"source", "sk"}},
    // Newsletter platform.
    {"substack.com", {"r", "publication_id", "post_id", "isFreemail", "triedRedirect"}},
    // Search engine.
    {"bing.com", {"form", "cvid", "qs", "sp", "sk", "lq", "pq", "sc", "ghc", "lsft"}},
    // Search engine.
    {"yandex.*", {"redircnt", "lr"}},
    // News portal and a software maker's site.
    {"msn.com|microsoft.com", {"ocid"}},
    // News portal.
    {"msn.com", {"cvid"}},
};

// Redirect links: a host glob and path prefix, and the parameters that may hold the target.
const std::pair<std::string_view, std::string_view> redirects[] = {
    // Search engine result link.
    {"google.*/url", "q|url"},
    // Search engine image result.
    {"google.*/imgres", "imgurl"},
    // Video site outbound link.
    {"youtube.com/redirect", "q"},
    // Social network and messenger link shims.
    {"l.facebook.com/l.php", "u"},
    {"lm.facebook.com/l.php", "u"},
    {"l.messenger.com/l.php", "u"},
    // Photo-sharing and text-post network link shims.
    {"l.instagram.com/", "u"},
    {"l.threads.net/", "u"},
    {"l.threads.com/", "u"},
    // Discussion forum outbound link.
    {"out.reddit.com/", "url"},
    // Blogging network outbound link.
    {"t.umblr.com/redirect", "z"},
    // Anonymous referrer service.
    {"anon.to/", "url"},
    // Team chat outbound link.
    {"slack-redir.net/link", "url"},
    // Game store community link filter.
    {"steamcommunity.com/linkfilter/", "url|u"},
    // Social network away page, two hosts.
    {"vk.com/away.php", "to"},
    {"vk.ru/away.php", "to"},
    // Mail safe-link protection.
    {"safelinks.protection.outlook.com/", "url"},
    // Team chat safe-link service.
    {"statics.teams.cdn.office.net/evergreen-assets/safelinks/", "url"},
    // Privacy search engine result link.
    {"duckduckgo.com/l/", "uddg"},
    // Comment service outbound link.
    {"disq.us/url", "url"},
    // Blogging platform outbound link.
    {"medium.com/r/", "url"},
    // Affiliate network.
    {"click.linksynergy.com/", "murl|RD_PARM1"},
    // Affiliate link services.
    {"go.skimresources.com/", "url"},
    {"go.redirectingat.com/", "url"},
    // Affiliate link service.
    {"redirect.viglink.com/", "u"},
    // Web mail dereferrers.
    {"deref-gmx.net/mail/client/", "redirectUrl"},
    {"deref-web.de/mail/client/", "redirectUrl"},
    {"deref-mail.com/mail/client/", "redirectUrl"},
    // Exit-link service.
    {"exit.sc/", "url"},
    // Professional network redirect.
    {"linkedin.com/redir/redirect", "url"},
    // Professional network safety page.
    {"linkedin.com/safety/go", "url"},
    // News aggregator redirect under a search engine's domain.
    {"news.google.com/url", "url"},
    // Search advertising click.
    {"googleadservices.com/pagead/aclk", "adurl"},
    // Affiliate network.
    {"awin1.com/cread.php", "ued"},
    // Affiliate network.
    {"prf.hn/click/", "destination"},
    // Image bookmarking site outbound link.
    {"pinterest.*/offsite/", "url"},
    // Affiliate networks.
    {"anrdoezrs.net/click", "url"},
    {"dpbolvw.net/click", "url"},
    {"jdoqocy.com/click", "url"},
    {"kqzyfj.com/click", "url"},
    {"tkqlhce.com/click", "url"},
    {"qksrv.net/click", "url"},
    // Affiliate network.
    {"shareasale.com/r.cfm", "urllink"},
    // Affiliate tracking service.
    {"pntrac.com/t/t", "url"},
};

LinkCleaningRules makeBundledRules()
{
    LinkCleaningRules rules;
    rules.removeParameters.assign(std::begin(everywhere), std::end(everywhere));
    for (const SiteParameters& site : sites) {
        for (const std::string_view name : site.names)
            rules.removeParameters.push_back(std::string(name) + "@" + std::string(site.hosts));
    }
    for (const auto& [key, value] : redirects)
        rules.redirectUnwrappers.emplace(key, value);
    return rules;
}

} // namespace

const LinkCleaningRules& LinkCleaningRules::bundled()
{
    static const LinkCleaningRules rules = makeBundledRules();
    return rules;
}

} // namespace tavlo
