#pragma once

// The program's identity as Qt and the single-instance key see it.
namespace Identity {

constexpr char ApplicationName[] = "Pellam";
constexpr char OrganizationName[] = "Orvik";
// The branding firm's server host; a build setting.
constexpr char OrganizationDomain[] = PELLAM_ORGANIZATION_DOMAIN;
constexpr char ApplicationVersion[] = "22.7.3.269";
// The URL scheme of product links ("nimbra:payload", "--nimbra:payload").
constexpr char ProductLinkScheme[] = "nimbra";

} // namespace Identity
