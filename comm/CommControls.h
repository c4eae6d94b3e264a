#pragma once
// The control classes the communication code hosts on the application's control host, registered by the code
// that brings them when it first needs them.

class IControlHost;

// Registers what the host does not have yet; a second call changes nothing.
void RegisterCommControlClasses(IControlHost& host);
